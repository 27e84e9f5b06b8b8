// The XML namespaces of the office document formats, shared by their readers and writers.
#pragma once

#include <string_view>

namespace qv::platform::office::ns {

// Office Open XML
inline constexpr std::string_view kWordMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// The namespace of attributes such as r:id inside a document part, which name a relationship by
// its id. Not to be confused with the package namespace below.
inline constexpr std::string_view kRelationshipsDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// The namespace of the elements in the .rels parts themselves, where those ids are defined.
inline constexpr std::string_view kRelationshipsPackage = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr std::string_view kOfficeDocumentRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr std::string_view kHyperlinkRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
inline constexpr std::string_view kNumberingRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering";
inline constexpr std::string_view kImageRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
// A picture in a Word document nests three namespaces: kWordDrawing places it in the text, this
// one holds the graphic, and kDrawingPicture describes the picture.
inline constexpr std::string_view kDrawingMain = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr std::string_view kDrawingPicture = "http://schemas.openxmlformats.org/drawingml/2006/picture";
inline constexpr std::string_view kWordDrawing =
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
// The older way to embed pictures in Word documents, before DrawingML.
inline constexpr std::string_view kVml = "urn:schemas-microsoft-com:vml";
// An OpenDocument namespace, although it stands among the Office Open XML ones.
inline constexpr std::string_view kOdfDraw = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
inline constexpr std::string_view kStylesRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr std::string_view kCoreProperties =
    "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
inline constexpr std::string_view kExtendedProperties =
    "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";
// Used by both families: the title, for one, is a Dublin Core element in Office Open XML's core
// properties and in OpenDocument's meta.xml.
inline constexpr std::string_view kDublinCore = "http://purl.org/dc/elements/1.1/";

// Word 2003 XML
inline constexpr std::string_view kWordML = "http://schemas.microsoft.com/office/word/2003/wordml";
inline constexpr std::string_view kOfficeCommon = "urn:schemas-microsoft-com:office:office";

// OpenDocument
inline constexpr std::string_view kOdfOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
inline constexpr std::string_view kOdfText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
inline constexpr std::string_view kOdfStyle = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
// OpenDocument's own name for the attributes it borrows from XSL-FO; the W3C namespace would not
// match. The same holds for kOdfSvg.
inline constexpr std::string_view kOdfFo = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
inline constexpr std::string_view kOdfSvg = "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0";
inline constexpr std::string_view kOdfTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
inline constexpr std::string_view kOdfMeta = "urn:oasis:names:tc:opendocument:xmlns:meta:1.0";
inline constexpr std::string_view kOdfConfig = "urn:oasis:names:tc:opendocument:xmlns:config:1.0";
inline constexpr std::string_view kOdfManifest = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";
// Holds the href attribute by which OpenDocument links and pictures name their targets.
inline constexpr std::string_view kXlink = "http://www.w3.org/1999/xlink";

}  // namespace qv::platform::office::ns
