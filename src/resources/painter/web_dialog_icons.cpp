/*
 * Draws the small pictures of the web file dialog from character art. PaintWebDialogIcon fetches
 * the rows of the wanted icon from Art, checks their width and has Canvas::Draw turn each
 * character into a pixel through IconColour. The art and colour tables are function-local statics,
 * built once and only read afterwards, so the references and pointers handed out stay good between
 * calls.
 */
#include <stdexcept>
#include <string_view>
#include <vector>

#include "pictures.h"

namespace painter {

namespace {

// The palette callback for Canvas::Draw. A null result leaves the pixel as it was, which on a new
// canvas means transparent. Case matters: 's' is the darker grey (128) and 'S' the silver (206).
// The colours are static because their addresses are returned.
const Rgba* IconColour(char c) {
  static const Rgba black{0, 0, 0, 255};
  static const Rgba white{255, 255, 255, 255};
  static const Rgba folder{250, 214, 90, 255};
  static const Rgba folderShade{196, 148, 36, 255};
  static const Rgba blue{36, 96, 210, 255};
  static const Rgba sky{160, 206, 255, 255};
  static const Rgba green{44, 150, 64, 255};
  static const Rgba grey{128, 128, 128, 255};
  static const Rgba silver{206, 206, 206, 255};
  static const Rgba sun{255, 200, 0, 255};
  switch (c) {
    case 'k':
      return &black;
    case 'w':
      return &white;
    case 'y':
      return &folder;
    case 'o':
      return &folderShade;
    case 'b':
      return &blue;
    case 'l':
      return &sky;
    case 'g':
      return &green;
    case 's':
      return &grey;
    case 'S':
      return &silver;
    case 'u':
      return &sun;
    default:
      return nullptr;  // transparent
  }
}

// The first call builds the tables of all the icons, whichever one is asked for; later calls only
// pick one. Rows run from top to bottom with one character per pixel, and the views point at
// string literals, so they never dangle.
const std::vector<std::string_view>& Art(WebDialogIcon icon) {
  static const std::vector<std::string_view> web{
      "     kkkkkk     ", "   kkbbggbbkk   ", "  kbbggggbbbbk  ", " kbbbggggbbbbbk ",
      " kbbbbggbbbggbk ", "kbbbbbbbbbgggbbk", "kbbggbbbbbggbbbk", "kbgggggbbbbbbbbk",
      "kbggggggbbbbbbbk", "kbbgggggbbbbggbk", "kbbbgggbbbbggggk", " kbbbgbbbbbbggk ",
      " kbbbbbbbbbbbbk ", "  kbbbbbbbbbbk  ", "   kkbbbbbbkk   ", "     kkkkkk     "};
  static const std::vector<std::string_view> closedFolder{
      "                ", "                ", "  kkkkk         ", " kyyyyyk        ",
      "kyyyyyyykkkkkkk ", "kyyyyyyyyyyyyyok", "kyyyyyyyyyyyyyok", "kyyyyyyyyyyyyyok",
      "kyyyyyyyyyyyyyok", "kyyyyyyyyyyyyyok", "kyyyyyyyyyyyyyok", "kyyyyyyyyyyyyyok",
      "kyyyyyyyyyyyyyok", "kooooooooooooook", "kkkkkkkkkkkkkkkk", "                "};
  static const std::vector<std::string_view> openFolder{
      "                ", "                ", "  kkkkk         ", " koooook        ",
      "koooooookkkkkk  ", "koooooooooooook ", "kooookkkkkkkkkkk", "koookyyyyyyyyyyk",
      "kookyyyyyyyyyyk ", "kookyyyyyyyyyyk ", "kokyyyyyyyyyyk  ", "kokyyyyyyyyyyk  ",
      "kkyyyyyyyyyyk   ", "kkyyyyyyyyyyk   ", "kkkkkkkkkkkk    ", "                "};
  static const std::vector<std::string_view> image{
      "                ", "kkkkkkkkkkkkkkkk", "kllllllllllllllk", "kllllllllllluulk",
      "klllllllllluuuuk", "kllllllllllluulk", "kllllllllllllllk", "klllgglllllllllk",
      "kllggggllllllglk", "klggggggllllgggk", "kggggggggllggggk", "kggggggggggggggk",
      "kggggggggggggggk", "kkkkkkkkkkkkkkkk", "                ", "                "};
  // A folder like the closed one but a row lower, with a sun-coloured star over its top right
  // corner. There are no layers: each star character takes the place of a folder character, and
  // the blanks between the rays are transparent holes in the folder.
  static const std::vector<std::string_view> newFolder{
      "            u   ", "         u  u  u", "          u u u ", "  kkkkk    uuu  ",
      " kyyyyyk uuuuuuu", "kyyyyyyykk uuu  ", "kyyyyyyyyyu u u ", "kyyyyyyyyu  u  u",
      "kyyyyyyyyyyy  ok", "kyyyyyyyyyyyyyok", "kyyyyyyyyyyyyyok", "kyyyyyyyyyyyyyok",
      "kyyyyyyyyyyyyyok", "kooooooooooooook", "kkkkkkkkkkkkkkkk", "                "};
  static const std::vector<std::string_view> listView{
      "                ", "                ", " bb kkkk  bb kkk", " bb        bb   ",
      "                ", " bb kkkkk bb kkk", " bb        bb   ", "                ",
      " bb kkk   bb kkk", " bb        bb   ", "                ", " bb kkkk  bb kk ",
      " bb        bb   ", "                ", "                ", "                "};
  static const std::vector<std::string_view> reportView{
      "                ", "kkkkkkkkkkkkkkkk", "kSSSSSSSSkSSSSSk", "kkkkkkkkkkkkkkkk",
      "kwbbwkkkkwwkkkwk", "kwwwwwwwwwwwwwwk", "kwbbwkkkwwwkkwwk", "kwwwwwwwwwwwwwwk",
      "kwbbwkkkkkwkkkwk", "kwwwwwwwwwwwwwwk", "kwbbwkkkwwwkkwwk", "kwwwwwwwwwwwwwwk",
      "kkkkkkkkkkkkkkkk", "                ", "                ", "                "};
  static const std::vector<std::string_view> explorer{
      "                ", " kkkkkkkkkkkkkk ", " kSSSSSSSSSSSSk ", " kSkkkkkkkkkkSk ",
      " kSkllllllllkSk ", " kSkllllllllkSk ", " kSkllllllllkSk ", " kSkllllllllkSk ",
      " kSkkkkkkkkkkSk ", " kSSSSSSSSSSSSk ", " kkkkkkkkkkkkkk ", "      kssk      ",
      "   kkkkkkkkkk   ", "  kSSSSSSSSSSk  ", "  kkkkkkkkkkkk  ", "                "};
  switch (icon) {
    case WebDialogIcon::Web:
      return web;
    case WebDialogIcon::ClosedFolder:
      return closedFolder;
    case WebDialogIcon::OpenFolder:
      return openFolder;
    case WebDialogIcon::Image:
      return image;
    case WebDialogIcon::NewFolder:
      return newFolder;
    case WebDialogIcon::ListView:
      return listView;
    case WebDialogIcon::ReportView:
      return reportView;
    case WebDialogIcon::Explorer:
      return explorer;
  }
  // The switch has no default, so a compiler that warns about unhandled enumerators can point at a
  // new icon without art. Only a value outside the cases gets here.
  throw std::logic_error("no art for this web dialog icon");
}

}  // namespace

// Each call paints a new canvas and returns it by value, so a caller may change its copy freely.
Canvas PaintWebDialogIcon(WebDialogIcon icon) {
  const std::vector<std::string_view>& rows = Art(icon);
  for (std::string_view row : rows) {
    // Checked before anything is drawn, so a slip in the art shows up as an exception, not as a
    // damaged picture. A shorter row passes: its missing pixels on the right stay transparent.
    if (row.size() > 16) throw std::logic_error("web dialog icon row is wider than 16 pixels");
  }
  // The constructor's default background has alpha 0; the blanks in the art rely on it.
  Canvas canvas(16, 16);
  canvas.Draw(rows, IconColour);
  return canvas;
}

}  // namespace painter
