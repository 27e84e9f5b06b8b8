#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("quorvane %s\n", QV_VERSION);
    return 0;
  }
  std::fprintf(stderr, "usage: quorvane --version\n");
  return 2;
}
