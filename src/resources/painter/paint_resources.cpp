// Draws the program's pictures and writes them, encoded, as the byte arrays of a C++ source
// file that the resource library is built from, with the resources kept as files (the preview
// template). Usage: paint_resources <output.cpp> <preview template>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "encoders.h"
#include "pictures.h"

namespace {

// One row of the generated table. The hot spot defaults to 0, 0, so entries other than cursors
// leave it out.
struct Entry {
  std::string name;
  std::vector<std::uint8_t> bytes;
  int hotspotX = 0;
  int hotspotY = 0;
};

// A file that cannot be opened yields no bytes, so the empty test catches a missing file as well
// as an empty one. Binary mode keeps line ends as they are.
std::vector<std::uint8_t> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad() || bytes.empty()) throw std::runtime_error(std::string("cannot read ") + path);
  return bytes;
}

// The names are the keys that modResources searches for, so they must match its spelling to the
// letter. The order only decides the numbers of the generated arrays.
std::vector<Entry> PaintAll(const char* templatePath) {
  using painter::NoticeKind;
  std::vector<Entry> entries;
  const painter::CursorArt cursor = painter::PaintLinkCursor();
  entries.push_back({"CURSOR 101", painter::EncodePngRgba(cursor.image), cursor.hotspotX, cursor.hotspotY});
  // The picture is drawn from the same palette that it is encoded with, which lets EncodeBmp4 find
  // every pixel's colour.
  entries.push_back({"BITMAP 101", painter::EncodeBmp4(painter::PaintToolbarButton(), painter::ToolbarPalette())});
  entries.push_back({"COLORBAND 101", painter::EncodeJpeg(painter::PaintColourBand(), 90)});
  entries.push_back({"TEMPLATE 101", ReadFile(templatePath)});
  entries.push_back({"frmAbout.Image1", painter::EncodeGif(painter::PaintLogo())});
  entries.push_back({"frmPromptDuplicate.imgStop", painter::EncodePngRgba(painter::PaintNoticeIcon(NoticeKind::Stop))});
  entries.push_back(
      {"frmPromptDuplicate.imgQuestion", painter::EncodePngRgba(painter::PaintNoticeIcon(NoticeKind::Question))});
  entries.push_back(
      {"frmPromptDuplicate.imgInformation", painter::EncodePngRgba(painter::PaintNoticeIcon(NoticeKind::Information))});
  using painter::WebDialogIcon;
  for (const auto& [name, icon] : std::initializer_list<std::pair<const char*, WebDialogIcon>>{
           {"frmWebOpen.ilIcons.Web", WebDialogIcon::Web},
           {"frmWebOpen.ilIcons.ClosedFolder", WebDialogIcon::ClosedFolder},
           {"frmWebOpen.ilIcons.OpenFolder", WebDialogIcon::OpenFolder},
           {"frmWebOpen.ilIcons.Image", WebDialogIcon::Image},
           {"frmWebOpen.btnNewFolder", WebDialogIcon::NewFolder},
           {"frmWebOpen.optViewMode(0)", WebDialogIcon::ListView},
           {"frmWebOpen.optViewMode(1)", WebDialogIcon::ReportView},
           {"frmWebOpen.btnExplorer", WebDialogIcon::Explorer}}) {
    entries.push_back({name, painter::EncodePngRgba(painter::PaintWebDialogIcon(icon))});
  }
  return entries;
}

// Writes one numbered array per entry, then the table that refers to them. Numbers serve as
// identifiers because the names contain spaces, dots and brackets. Names go into string literals
// unescaped, so they must hold no quotes or backslashes.
void WriteSource(std::ostream& out, const std::vector<Entry>& entries) {
  out << "// Written by paint_resources at build time.\n\n#include \"resources/embedded_pictures.h\"\n\n"
         "namespace modResources {\n\nnamespace {\n\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    out << "const std::uint8_t kPicture" << i << "[] = {";
    for (std::size_t b = 0; b < entries[i].bytes.size(); ++b) {
      // The cast makes the stream print a number; a uint8_t would come out as a raw character. A
      // new line starts after every 24 bytes.
      out << (b % 24 == 0 ? "\n   " : "") << ' ' << static_cast<int>(entries[i].bytes[b]) << ',';
    }
    out << "\n};\n\n";
  }
  out << "const EmbeddedPicture kPictures[] = {\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The span member is built from the array itself and takes its length from it, so no size is
    // written out.
    out << "    {\"" << entries[i].name << "\", kPicture" << i << ", " << entries[i].hotspotX << ", "
        << entries[i].hotspotY << "},\n";
  }
  out << "};\n\n}  // namespace\n\nstd::span<const EmbeddedPicture> EmbeddedPictures() { return kPictures; }\n\n"
         "}  // namespace modResources\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: paint_resources <output.cpp> <preview template>\n");
    return 2;
  }
  try {
    // Everything is painted before the output is opened, so a failure here leaves an earlier
    // output file untouched.
    const std::vector<Entry> entries = PaintAll(argv[2]);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    WriteSource(out, entries);
    // Closing flushes the buffered text, so the test below also catches a write that fails only at
    // the end.
    out.close();
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "paint_resources: %s\n", e.what());
    // Exit code 1 means that the work failed and 2 that the arguments were wrong.
    return 1;
  }
  return 0;
}
