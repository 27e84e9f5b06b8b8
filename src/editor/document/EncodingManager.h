// EncodingManager keeps the user's short list of text encodings that the open and save panels offer,
// and says what an encoding pop-up shows for that list.
//
// What callers may rely on:
//  - Encodings are the persistent numbers of TextEncodings.h; TextEncodings::NoEncoding (0xFFFFFFFF)
//    means none and is the value of a pop-up's "Automatic" entry.
//  - `enabledEncodings()` is the list stored in the standard user defaults under "Encodings" (an
//    array of numbers; entries that are not numbers of the table are left out), or the default list
//    while that key holds no array. It is read once and then kept in memory.
//  - Every change (`setEnabledEncodings`, `clearAll`, `selectAll`, `revertToDefault`) writes the
//    list under "Encodings" at once, except a revert, which removes the key, and then posts
//    "EncodingsListChanged" (no object) on the default notification centre.
//  - `popUpContents` is a pure function: the same list, encoding and flag give the same items.
//
// `sharedInstance()` is the application's (ui_platform/SharedObject.h). Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/String.h"

namespace qv::editor {

// The user defaults key of the list and the notice of its changes.
inline constexpr StringView kEncodingsDefaultsKey = u"Encodings";
inline constexpr StringView kEncodingsListChangedNotification = u"EncodingsListChanged";

// One row of an encoding pop-up.
struct EncodingPopUpItem {
  enum class Kind { Automatic, Encoding, Separator, Customize };
  Kind kind;
  String title;            // empty for the separator
  uint32_t encoding = 0;   // NoEncoding for "Automatic"; 0 for the separator and the customise row
  int tag = 0;             // -1 for "Automatic"
  friend bool operator==(const EncodingPopUpItem&, const EncodingPopUpItem&) = default;
};

struct EncodingPopUpContents {
  std::vector<EncodingPopUpItem> items;
  int selectedIndex = 0;
};

class EncodingManager {
 public:
  EncodingManager() = default;
  static EncodingManager& sharedInstance();

  // Every encoding of the table, Unicode encodings first, then grouped by their Mac encoding.
  static std::vector<uint32_t> allAvailableStringEncodings();
  // Unicode (UTF-16), UTF-8, Mac Roman, Windows Latin 1, Mac Japanese, Shift JIS, Mac Traditional
  // Chinese, Mac Korean, Mac Simplified Chinese, GB 18030, then the default C-string encoding when it
  // is not among them.
  static std::vector<uint32_t> defaultEncodings();

  // What a pop-up shows: optionally "Automatic" (tag -1), one row per list encoding titled with its
  // name, a separator when anything came before, and "Customize Encodings List…". Without the
  // default entry, an `encoding` that is neither NoEncoding nor in the list is appended to the rows
  // (not to the stored list) so a document's own encoding can always be chosen. The selection is the
  // row of `encoding`, else row 0; never the customise row while another row exists.
  static EncodingPopUpContents popUpContents(const std::vector<uint32_t>& list, uint32_t encoding,
                                             bool withDefaultEntry);
  EncodingPopUpContents popUpContents(uint32_t encoding, bool withDefaultEntry) {
    return popUpContents(enabledEncodings(), encoding, withDefaultEntry);
  }

  const std::vector<uint32_t>& enabledEncodings();

  // The panel's edits. `setEnabledEncodings` leaves NoEncoding out.
  void setEnabledEncodings(std::vector<uint32_t> encodings);
  void clearAll();
  void selectAll();
  void revertToDefault();

  // The display name of an encoding: the table's name, or the number in hexadecimal for one the
  // table does not hold.
  static String nameOfEncoding(uint32_t encoding);

 private:
  void noteEncodingListChange(bool write, bool post);

  std::optional<std::vector<uint32_t>> encodings_;
};

}  // namespace qv::editor
