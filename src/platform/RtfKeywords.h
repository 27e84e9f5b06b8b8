// The RTF control words the reader and writer know, and the tables both share: which words open a
// destination, and how the underline words map to the platform's underline style numbers.
// Internal to the RTF codec.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv::platform::rtf {

// Every known word, named as it is spelled (a C++ keyword gets a trailing underscore).
#define QV_RTF_KEYWORDS(X) \
  X(ansi, "ansi") X(ansicpg, "ansicpg") X(author, "author") X(b, "b") X(background, "background") \
  X(bin, "bin") X(blue, "blue") X(bullet, "bullet") X(c, "c") X(cb, "cb") X(cell, "cell") X(cf, "cf") \
  X(chcbpat, "chcbpat") X(cocoartf, "cocoartf") X(colortbl, "colortbl") X(company, "company") \
  X(copyright, "copyright") X(cpg, "cpg") X(csdevicegray, "csdevicegray") X(csdevicergb, "csdevicergb") \
  X(cscalibratedgray, "cscalibratedgray") X(cscalibratedrgb, "cscalibratedrgb") \
  X(csgenericrgb, "csgenericrgb") X(csgray, "csgray") X(cssrgb, "cssrgb") X(deff, "deff") X(dn, "dn") \
  X(doccomm, "doccomm") X(emdash, "emdash") X(emspace, "emspace") X(endash, "endash") X(enspace, "enspace") \
  X(expandedcolortbl, "expandedcolortbl") X(f, "f") X(fcharset, "fcharset") X(fi, "fi") X(field, "field") \
  X(fldinst, "fldinst") X(fldrslt, "fldrslt") X(fonttbl, "fonttbl") X(fs, "fs") X(green, "green") \
  X(highlight, "highlight") X(hyphauto, "hyphauto") X(hyphfactor, "hyphfactor") X(i, "i") X(info, "info") \
  X(jpegblip, "jpegblip") X(keywords, "keywords") X(ldblquote, "ldblquote") X(li, "li") X(line, "line") \
  X(lquote, "lquote") X(ltrmark, "ltrmark") X(ltrpar, "ltrpar") X(mac, "mac") X(margb, "margb") \
  X(margl, "margl") X(margr, "margr") X(margt, "margt") X(NeXTGraphic, "NeXTGraphic") \
  X(nosupersub, "nosupersub") X(page, "page") X(paperh, "paperh") X(paperw, "paperw") X(par, "par") \
  X(pard, "pard") X(pc, "pc") X(pca, "pca") X(pict, "pict") X(plain, "plain") X(pngblip, "pngblip") \
  X(qc, "qc") X(qj, "qj") X(ql, "ql") X(qmspace, "qmspace") X(qr, "qr") X(rdblquote, "rdblquote") \
  X(readonlydoc, "readonlydoc") X(red, "red") X(ri, "ri") X(row, "row") X(rquote, "rquote") \
  X(rtlmark, "rtlmark") X(rtlpar, "rtlpar") X(sa, "sa") X(sb, "sb") X(sect, "sect") X(shp, "shp") \
  X(shpinst, "shpinst") X(shppict, "shppict") X(sl, "sl") X(slleading, "slleading") X(slmult, "slmult") \
  X(sn, "sn") X(sp, "sp") X(strike, "strike") X(strikec, "strikec") X(striked, "striked") X(sub, "sub") \
  X(subject, "subject") X(super, "super") X(sv, "sv") X(tab, "tab") X(tb, "tb") X(title, "title") \
  X(tqc, "tqc") X(tqdec, "tqdec") X(tqr, "tqr") X(tx, "tx") X(u, "u") X(uc, "uc") X(ulc, "ulc") \
  X(ulnone, "ulnone") X(up, "up") X(viewh, "viewh") X(viewkind, "viewkind") X(viewscale, "viewscale") \
  X(vieww, "vieww") X(zwj, "zwj") X(zwnj, "zwnj") X(ul, "ul") X(uld, "uld") X(uldash, "uldash") \
  X(uldashd, "uldashd") X(uldashdd, "uldashdd") X(uldb, "uldb") X(ulth, "ulth") X(ulthd, "ulthd") \
  X(ulthdash, "ulthdash") X(ulthdashd, "ulthdashd") X(ulthdashdd, "ulthdashdd") X(ulw, "ulw") \
  X(ulwave, "ulwave") X(ulhwave, "ulhwave") X(ululdbwave, "ululdbwave") X(ulldash, "ulldash") \
  X(ulthldash, "ulthldash") X(stylesheet, "stylesheet") X(header, "header") X(headerl, "headerl") \
  X(headerr, "headerr") X(headerf, "headerf") X(footer, "footer") X(footerl, "footerl") X(footerr, "footerr") \
  X(footerf, "footerf") X(footnote, "footnote") X(nonshppict, "nonshppict") X(object, "object") \
  X(listtable, "listtable") X(listoverridetable, "listoverridetable") X(revtbl, "revtbl") \
  X(rsidtbl, "rsidtbl") X(generator, "generator") X(xmlnstbl, "xmlnstbl") X(themedata, "themedata") \
  X(colorschememapping, "colorschememapping") X(datastore, "datastore") X(latentstyles, "latentstyles") \
  X(operator_, "operator") X(manager, "manager") X(category, "category") X(comment, "comment") \
  X(creatim, "creatim") X(revtim, "revtim") X(printim, "printim") X(buptim, "buptim") \
  X(hlinkbase, "hlinkbase") X(picprop, "picprop") X(bkmkstart, "bkmkstart") X(bkmkend, "bkmkend") X(xe, "xe") \
  X(tc, "tc") X(txe, "txe") X(annotation, "annotation") X(atnid, "atnid") X(atnauthor, "atnauthor") \
  X(filetbl, "filetbl") X(mmathPr, "mmathPr") X(docvar, "docvar") X(wmetafile, "wmetafile") \
  X(emfblip, "emfblip") X(macpict, "macpict") X(dibitmap, "dibitmap") X(wbitmap, "wbitmap") \
  X(pmmetafile, "pmmetafile") X(width, "width") X(height, "height") X(picw, "picw") X(pich, "pich") \
  X(picwgoal, "picwgoal") X(pichgoal, "pichgoal")

enum class Keyword {
  unknown,
#define QV_RTF_KEYWORD_ENUM(id, name) id,
  QV_RTF_KEYWORDS(QV_RTF_KEYWORD_ENUM)
#undef QV_RTF_KEYWORD_ENUM
};

// The word spelled `name` (case matters), or unknown.
Keyword keywordNamed(std::string_view name);

// True for words that open a destination: a group whose text is not (or not only) document text.
bool isDestination(Keyword word);

// The underline style an underline word turns on (\ul 1, \uldb 9, \uldash 0x201, ...); nothing for
// other words.
std::optional<int64_t> underlineStyle(Keyword word);

// The underline word for a style, the nearest one when RTF has no word for the exact style; empty
// for style 0.
std::string_view underlineWord(int64_t style);

}  // namespace qv::platform::rtf
