/*
 * Assembles the whole document as one string from separately built pieces: properties, styles and
 * body. A single WordprocessingWriter makes the body and then the styles, and calls back here for
 * the markup of links, the part specific to this format.
 */
#include "platform/WordMlWriter.h"

#include "platform/OfficeNamespaces.h"
#include "platform/OfficeText.h"
#include "platform/WordprocessingWriter.h"

namespace qv::platform {
namespace {

namespace ns = office::ns;

std::string documentProperties(const DocumentAttributes& attributes) {
  const std::string xml = office::textElement("o:Title", attributes.title) +
                          office::textElement("o:Subject", attributes.subject) +
                          office::textElement("o:Author", attributes.author) +
                          office::textElement("o:Keywords", office::keywordText(attributes.keywords)) +
                          office::textElement("o:Description", attributes.comment) +
                          office::textElement("o:Company", attributes.company);
  // When no property yields any markup the wrapper is dropped too, so the file holds no empty
  // properties element.
  return xml.empty() ? xml : "<o:DocumentProperties>" + xml + "</o:DocumentProperties>";
}

}  // namespace

Result<std::string> WordMlWriter::write(const AttributedString& text, const DocumentAttributes& attributes) {
  WordprocessingWriter writer(WordprocessingWriter::Dialect::Word2003, [](const String& address, const std::string& runs) {
    // The address is escaped because it sits inside a quoted attribute; the runs are finished
    // markup already, and escaping them again would turn their tags into text.
    return "<w:hlink w:dest=\"" + office::xmlText(address) + "\">" + runs + "</w:hlink>";
  });
  const std::string body = writer.body(text);
  const std::string styles = writer.styles();
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                    "<?mso-application progid=\"Word.Document\"?>\n";
  // The w: and o: prefixes used in the pieces below are bound here, so a renamed prefix must
  // change in both places.
  xml += "<w:wordDocument xmlns:w=\"" + std::string(ns::kWordML) + "\" xmlns:o=\"" + std::string(ns::kOfficeCommon) +
         "\" w:macrosPresent=\"no\" w:embeddedObjPresent=\"no\" w:ocxPresent=\"no\">";
  // The schema's order: properties, styles, body.
  xml += documentProperties(attributes);
  if (!styles.empty()) xml += "<w:styles>" + styles + "</w:styles>";
  // The section settings come after the last paragraph, since WordprocessingML keeps those of the
  // final section at the end of the body.
  xml += "<w:body>" + body + WordprocessingWriter::section(attributes) + "</w:body></w:wordDocument>";
  return xml;
}

}  // namespace qv::platform
