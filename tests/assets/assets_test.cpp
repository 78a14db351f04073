// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of Contabrio as the program loads them: through the resource
// paths of assets/assets.h, compiled in by contabrio_assets.

#include <QByteArray>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "assets/assets.h"
#include "windows/qt/qt_text.h"

namespace contabrio::assets {
namespace {

using contabrio::view::ToQString;

// A resource path as it is, any other path inside the source tree's assets/.
QString Locate(std::string_view path) {
  // Qt names compiled-in resources with a leading ":/", so such a path goes through untouched.
  // "a/b.png" instead becomes CONTABRIO_ASSETS_DIR followed by "/a/b.png"; the macro has to be a
  // string literal for the concatenation to compile.
  if (path.starts_with(":/")) return ToQString(path);
  return QStringLiteral(CONTABRIO_ASSETS_DIR "/") + ToQString(path);
}

// A file that cannot be opened gives an empty array and no failure of its own. The callers notice
// it: pngFacts then returns zeros, cursorEntries an empty list, and the icon test stops at its
// size check.
QByteArray readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The image keeps the format the reader chose, so a palette picture stays indexed. Tests that want
// uniform pixels convert the result to ARGB32 themselves.
QImage load(std::string_view path) {
  QImageReader reader(Locate(path));
  QImage image = reader.read();
  // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void. The
  // test is marked as failed, yet a null image still goes back to the caller.
  EXPECT_FALSE(image.isNull()) << path << ": " << reader.errorString().toStdString();
  return image;
}

// What the PNG header says: bit depth and colour type, and the palette size.
struct PngFacts {
  // The zeros stand for "not found": data without a PNG signature leaves them, and the checks for
  // colour type 3 then fail.
  int depth = 0;
  int colourType = 0;
  int paletteEntries = 0;
  bool hasTransparency = false;
};

// Walks the chunks of the file by hand, because the decoded image no longer tells the stored
// depth: Qt unpacks a 4-bit palette PNG into an 8-bit indexed image.
PngFacts pngFacts(const QByteArray& data) {
  PngFacts facts;
  if (!data.startsWith("\x89PNG\r\n\x1a\n")) return facts;
  // The first chunk starts right after the 8-byte signature.
  qsizetype pos = 8;
  while (pos + 8 <= data.size()) {
    const auto length = qFromBigEndian<quint32>(data.constData() + pos);
    const QByteArray kind = data.mid(pos + 4, 4);
    if (kind == "IHDR") {
      // A chunk is 4 bytes of length, 4 of type, then its data. IHDR data opens with width and
      // height, 4 bytes each, so the depth is at 4 + 4 + 8 = 16 and the colour type at 17.
      facts.depth = static_cast<unsigned char>(data[pos + 16]);
      facts.colourType = static_cast<unsigned char>(data[pos + 17]);
    } else if (kind == "PLTE") {
      // A palette entry is three bytes, so a PLTE length of 48 means 16 entries.
      facts.paletteEntries = int(length / 3);
    } else if (kind == "tRNS") {
      facts.hasTransparency = true;
    }
    // The length counts the data alone; the 12 are the length field, the type and the closing
    // checksum. After an IHDR of 13 bytes at position 8 the next chunk starts at 8 + 12 + 13 = 33.
    pos += 12 + qsizetype(length);
  }
  return facts;
}

// The share, from 0 to 1, of pixels with alpha 0; a half-transparent pixel counts as not clear. A
// null image gives 0.0 / 0.0, a NaN, which fails the range checks of the callers.
double transparentShare(const QImage& image) {
  qsizetype clear = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) == 0) ++clear;
  return double(clear) / double(image.width() * image.height());
}

// Pixels with an alpha between 1 and 254 are left out without notice. Tests that want the full
// list of colours therefore also call onlyClearOrOpaque.
QSet<QRgb> opaqueColours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) == 255) colours.insert(image.pixel(x, y) | 0xFF000000u);
  return colours;
}

// The same picture: every pixel equal, or clear in both whatever its colour.
bool samePicture(const QImage& a, const QImage& b) {
  // The sizes are compared first, so that the loop may read b at the coordinates of a.
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
      // 0x00FFFFFF and 0x00000000 both draw nothing, so they count as equal here, though the
      // comparison below would tell them apart.
      if (qAlpha(pa) == 0 && qAlpha(pb) == 0) continue;
      if (pa != pb) return false;
    }
  return true;
}

// One soft edge pixel, say with alpha 128, is enough to return false.
bool onlyClearOrOpaque(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const int a = qAlpha(image.pixel(x, y));
      if (a != 0 && a != 255) return false;
    }
  return true;
}

// QRgb is 0xAARRGGBB. The alpha is FF in all of these, so they can be compared directly with what
// image.pixel returns for an opaque pixel.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kGrey = 0xFF808080;
constexpr QRgb kSilver = 0xFFC0C0C0;
constexpr QRgb kMaroon = 0xFF800000;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF008000;
constexpr QRgb kYellow = 0xFFFFFF00;
constexpr QRgb kBlue = 0xFF0000FF;

// --- The mascot ------------------------------------------------------------

TEST(Mascot, IsA256ColourPictureOfTheStatedSize) {
  // The path is used without Locate, so it must be one that QFile opens as it stands.
  const PngFacts facts = pngFacts(readAll(ToQString(kMascot)));
  // Colour type 3 is the palette type of the PNG standard.
  EXPECT_EQ(facts.colourType, 3) << "palette image";
  EXPECT_EQ(facts.depth, 8);
  // With 16 entries or fewer a depth of 4 would be enough; more than 16 shows that the 8 bits are
  // needed.
  EXPECT_GT(facts.paletteEntries, 16);
  EXPECT_LE(facts.paletteEntries, 256);
  EXPECT_TRUE(facts.hasTransparency);

  const QImage image = load(kMascot);
  EXPECT_EQ(image.width(), kMascotWidth);
  EXPECT_EQ(image.height(), kMascotHeight);
  // The next test depends on this format: colorTable is empty for an image that is not indexed.
  EXPECT_EQ(image.format(), QImage::Format_Indexed8);
}

TEST(Mascot, HasOneTransparentColourCoveringAboutHalf) {
  const QImage image = load(kMascot);
  int clearEntries = 0;
  // The palette is examined, not the pixels, so an entry that no pixel uses counts as well. Two
  // clear entries fail the test even if they look the same.
  for (QRgb entry : image.colorTable()) {
    EXPECT_TRUE(qAlpha(entry) == 0 || qAlpha(entry) == 255) << std::hex << entry;
    if (qAlpha(entry) == 0) ++clearEntries;
  }
  EXPECT_EQ(clearEntries, 1);
  const double share = transparentShare(image);
  EXPECT_GE(share, 0.40);
  EXPECT_LE(share, 0.60);
}

TEST(Mascot, StandsOutOnTheBlueWindow) {
  // No opaque pixel may be close to the window's #0000FF, or the mouse
  // would have holes where the blue shows through.
  const QImage image = load(kMascot);
  for (QRgb c : opaqueColours(image)) {
    // Differences of the channels from pure blue; their squares are added, so the sign does not
    // matter and no square root is needed.
    const int dr = qRed(c) - qRed(kBlue), dg = qGreen(c) - qGreen(kBlue),
              db = qBlue(c) - qBlue(kBlue);
    // A distance of more than 60, compared as squares (3600). 0xFF0000C0 differs by 63 in blue
    // alone, 3969, and passes; 0xFF0000D0 differs by 47, 2209, and fails.
    EXPECT_GT(dr * dr + dg * dg + db * db, 60 * 60) << std::hex << c;
  }
  // The corners show the window, and the figure touches neither the top nor
  // the sides, so its outline is whole.
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  // Along the bottom edge only the two corners must be clear, so the figure may stand on that
  // edge.
  EXPECT_EQ(qAlpha(image.pixel(kMascotWidth - 1, 0)), 0);
  EXPECT_EQ(qAlpha(image.pixel(0, kMascotHeight - 1)), 0);
  EXPECT_EQ(qAlpha(image.pixel(kMascotWidth - 1, kMascotHeight - 1)), 0);
  for (int x = 0; x < kMascotWidth; ++x) EXPECT_EQ(qAlpha(image.pixel(x, 0)), 0) << x;
  for (int y = 0; y < kMascotHeight; ++y) {
    EXPECT_EQ(qAlpha(image.pixel(0, y)), 0) << y;
    EXPECT_EQ(qAlpha(image.pixel(kMascotWidth - 1, y)), 0) << y;
  }
}

TEST(Mascot, IsDrawnInFurBellyPinkAndBlack) {
  // A grey fur, a white belly, pink ears and nose and black outlines and
  // eyes: each is a sizeable part of the picture, not a stray pixel.
  const QImage image = load(kMascot);
  // The counters feed the minimum shares at the end of the test. A pixel adds to one of them at
  // most, and a shade between the ranges adds to none.
  int fur = 0, white = 0, pink = 0, dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (qAlpha(c) == 0) continue;
      const int r = qRed(c), g = qGreen(c), b = qBlue(c);
      // The order of the branches decides: near-white and near-black are taken out first, then
      // pink, and the fur gets what is left of the middle greys. (255, 150, 180) is pink, as r - g
      // is 105; (128, 128, 128) is fur.
      if (r > 235 && g > 235 && b > 235)
        ++white;
      else if (r < 40 && g < 40 && b < 40)
        ++dark;
      else if (r > 200 && g < 180 && b > 120 && r - g > 50)
        ++pink;
      else if (std::abs(r - g) < 16 && b - r < 30 && r > 120 && r < 200)
        ++fur;
    }
  // The total includes the clear pixels. Where half of the picture is clear, a tenth of the total
  // is a fifth of the figure itself.
  const int total = image.width() * image.height();
  EXPECT_GT(fur, total / 10);
  EXPECT_GT(white, total / 50);
  EXPECT_GT(pink, total / 50);
  EXPECT_GT(dark, total / 50);
}

// --- The program icon ------------------------------------------------------

struct IconImageCase {
  // The depth and the number of colours are separate facts: 4 bits could hold 16 colours, but the
  // second image declares only 8.
  int bitsPerPixel;
  int colourCount;  // palette entries the image declares
  QRgb disc;
  QRgb mark;
};

// The rows stand in the order of the images in the file, since both tests below use one index for
// the row and the image.
const IconImageCase kIconImages[] = {
    {4, 16, kGreen, kWhite},  // 16 colours: a white question mark on green
    {4, 8, kWhite, kRed},     // 8 colours: a red question mark on white
    {1, 2, kWhite, kBlack},   // monochrome: a black question mark on white
};

TEST(Icon, HoldsThreeImagesOfTheirDepths) {
  // The directory and bitmap headers are read byte by byte, because they are what states the
  // stored depth and palette size of an image.
  const QByteArray ico = readAll(Locate(kIconFile));
  ASSERT_GE(ico.size(), 6);
  const auto* bytes = reinterpret_cast<const uchar*>(ico.constData());
  // The file starts with three 16-bit little-endian numbers: a reserved one, the type at byte 2 (1
  // for icons, 2 for cursors) and the image count at byte 4.
  EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 2), 1) << "an icon, not a cursor";
  ASSERT_EQ(qFromLittleEndian<quint16>(bytes + 4), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Directory entries are 16 bytes each and follow the 6-byte header, so the three start at
    // bytes 6, 22 and 38.
    const uchar* entry = bytes + 6 + 16 * i;
    EXPECT_EQ(entry[0], 32);
    EXPECT_EQ(entry[1], 32);
    EXPECT_EQ(entry[2], kIconImages[i].colourCount);
    EXPECT_EQ(qFromLittleEndian<quint16>(entry + 6), kIconImages[i].bitsPerPixel);
    // Bytes 12 to 15 of an entry say where its bitmap starts, counted from the beginning of the
    // file.
    const auto offset = qFromLittleEndian<quint32>(entry + 12);
    // The header is 40 bytes long and the reads below go up to its byte 35, so the test stops here
    // if it does not fit in the file.
    ASSERT_LT(offset + 40, quint32(ico.size()));
    const uchar* header = bytes + offset;  // BITMAPINFOHEADER
    EXPECT_EQ(qFromLittleEndian<qint32>(header + 4), 32);
    // The height in an icon's bitmap header covers the colour rows and the mask rows together: 32
    // + 32 = 64.
    EXPECT_EQ(qFromLittleEndian<qint32>(header + 8), 64) << "colour bits and mask";
    EXPECT_EQ(qFromLittleEndian<quint16>(header + 14), kIconImages[i].bitsPerPixel);
    EXPECT_EQ(qFromLittleEndian<quint32>(header + 32), quint32(kIconImages[i].colourCount));
  }
}

TEST(Icon, ShowsAQuestionMarkOnADiscWithABlackRim) {
  QImageReader reader(Locate(kIconFile));
  ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
  ASSERT_EQ(reader.imageCount(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // read takes the image the reader stands on, so the jump has to come first in each round.
    ASSERT_TRUE(reader.jumpToImage(i));
    // The three images have different depths; in ARGB32 their pixels are compared in the same way.
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(32, 32));
    const IconImageCase& want = kIconImages[i];
    // The sets must be equal, so one stray colour fails. In the monochrome row the mark is black
    // like the rim, and the wanted set shrinks to two colours.
    EXPECT_EQ(opaqueColours(image), (QSet<QRgb>{kBlack, want.disc, want.mark}));
    EXPECT_TRUE(onlyClearOrOpaque(image));
    // Outside the disc is clear; its edge is the black rim; the disc colour
    // is next to the rim, and the mark is in the middle.
    for (QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
      EXPECT_EQ(qAlpha(image.pixel(corner)), 0);
    // The middle of the four sides: the disc reaches the edge of the picture on all of them.
    EXPECT_EQ(image.pixel(16, 0), kBlack);
    EXPECT_EQ(image.pixel(0, 16), kBlack);
    EXPECT_EQ(image.pixel(31, 16), kBlack);
    EXPECT_EQ(image.pixel(16, 31), kBlack);
    EXPECT_EQ(image.pixel(4, 16), want.disc);
    EXPECT_EQ(image.pixel(16, 24), want.mark) << "the dot of the question mark";
    // In the monochrome image the rim is black like the mark and is counted with it; the white of
    // the disc must still outnumber both together.
    int disc = 0, mark = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        if (image.pixel(x, y) == want.disc) ++disc;
        if (image.pixel(x, y) == want.mark) ++mark;
      }
    EXPECT_GT(disc, mark) << "the disc around the mark is larger";
    EXPECT_GT(mark, 60) << "the mark is not a speck";
  }
}

TEST(Icon, WindowIconStartsWithTheSixteenColourImage) {
  // Read from the file bytes, since the depth of 4 is lost once the picture is decoded.
  const PngFacts facts = pngFacts(readAll(ToQString(kWindowIcon[0])));
  EXPECT_EQ(facts.colourType, 3);
  EXPECT_EQ(facts.depth, 4);
  EXPECT_LE(facts.paletteEntries, 16);

  QImageReader reader(Locate(kIconFile));
  // Without a jump the reader gives the first image, the 16-colour one of kIconImages.
  const QImage fromIco = reader.read().convertToFormat(QImage::Format_ARGB32);
  const QImage png = load(kWindowIcon[0]).convertToFormat(QImage::Format_ARGB32);
  EXPECT_TRUE(samePicture(png, fromIco)) << "icon.png is the first image of icon.ico";

  // Window icons and theme icons go into one list, and the size check below runs across both. The
  // first theme icon must therefore be larger than the last window icon.
  std::vector<std::string_view> renditions(kWindowIcon.begin(), kWindowIcon.end());
  renditions.insert(renditions.end(), kThemeIcons.begin(), kThemeIcons.end());
  int previous = 0;
  for (std::string_view path : renditions) {
    SCOPED_TRACE(std::string(path));
    const QImage image = load(path);
    EXPECT_EQ(image.width(), image.height());
    EXPECT_GT(image.width(), previous) << "sizes grow";
    previous = image.width();
    // Every rendition is the same drawing: green disc, white mark, black rim.
    const QImage big = image.convertToFormat(QImage::Format_ARGB32);
    // The sample points are fractions of the side, so that they hit the same part of the drawing
    // at any size.
    const int n = big.width();
    EXPECT_EQ(qAlpha(big.pixel(0, 0)), 0);
    // Integer division keeps the point in the top row below 64 pixels; at 256 it is row 4, inside
    // a rim that has grown with the picture.
    const QRgb rim = big.pixel(n / 2, n / 64);
    EXPECT_LT(qRed(rim) + qGreen(rim) + qBlue(rim), 60);
    // For a side of 32 this is (4, 16), the point that the test above reads for the disc.
    const QRgb disc = big.pixel(n / 8, n / 2);
    EXPECT_EQ(qRed(disc), 0);
    // The green may differ by 8 from that of kGreen, so 120 to 136 passes.
    EXPECT_NEAR(qGreen(disc), 0x80, 8);
    // For a side of 32 the row is 32 * 245 / 320 = 24, where the dot was checked in the icon file.
    const QRgb dot = big.pixel(n / 2, n * 245 / 320);
    EXPECT_GT(qRed(dot) + qGreen(dot) + qBlue(dot), 3 * 230) << "the white dot";
  }
}

// --- The pointers ----------------------------------------------------------

struct PointerCase {
  // Passed to PointerImageFor to get the picture and the hot spot.
  Pointer pointer;
  // Used in three ways: as a part of the picture's path, as the name of the .cur file and as the
  // name of the test. GoogleTest allows only letters, digits and underscores in the last.
  const char* name;
  QSet<QRgb> colours;  // the colours the drawing must use
};

// Pointer::Standard has no row, because it has no picture to check; a test of its own covers it.
const PointerCase kPointers[] = {
    {Pointer::Smiley, "smiley", {kYellow, kBlack, kRed}},
    {Pointer::Pencil, "pencil", {kRed, kWhite, kBlack}},
    {Pointer::Plus, "plus", {kBlack, kGrey}},
    {Pointer::Minus, "minus", {kBlack, kGrey}},
    {Pointer::Cross, "cross", {kBlack, kGrey}},
    {Pointer::Division, "division", {kBlack, kGrey}},
    {Pointer::Hand, "hand", {kWhite, kBlack, kBlue, kGrey}},
};

// GoogleTest finds this by the namespace of its argument and uses it in messages; otherwise it
// would print the bytes of the struct.
void PrintTo(const PointerCase& c, std::ostream* out) { *out << c.name; }

class PointerTest : public ::testing::TestWithParam<PointerCase> {};

// Checks one picture, large or small, against the size and hot spot it is given. An ASSERT in here
// leaves only this function, so the caller goes on with its next picture.
void checkPointerPicture(std::string_view path, int size, int hotX, int hotY,
                         const QSet<QRgb>& colours) {
  SCOPED_TRACE(std::string(path));
  const PngFacts facts = pngFacts(readAll(Locate(path)));
  EXPECT_EQ(facts.colourType, 3) << "palette image";
  EXPECT_EQ(facts.depth, 4) << "16 colours";
  EXPECT_LE(facts.paletteEntries, 16);
  EXPECT_TRUE(facts.hasTransparency);

  const QImage image = load(path);
  ASSERT_EQ(image.size(), QSize(size, size));
  EXPECT_TRUE(onlyClearOrOpaque(image));
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "clear outside the shape";
  const double clear = transparentShare(image);
  EXPECT_GT(clear, 0.25);
  EXPECT_LT(clear, 0.95);
  const QSet<QRgb> used = opaqueColours(image);
  // The wanted colours must all be there, but others may be too: the pencil also uses silver and
  // maroon, which its row does not list.
  EXPECT_TRUE(used.contains(colours)) << "a colour of the drawing is missing";
  // The hot spot is tested against the picture before its pixel is read.
  ASSERT_TRUE(image.rect().contains(hotX, hotY));
  EXPECT_EQ(qAlpha(image.pixel(hotX, hotY)), 255) << "the hot spot points with the drawing";
}

TEST_P(PointerTest, PicturesHaveTheirSizeColoursAndHotSpot) {
  const PointerCase& c = GetParam();
  const PointerImage image = PointerImageFor(c.pointer);
  ASSERT_FALSE(image.isStandard());
  EXPECT_NE(image.path.find(c.name), std::string_view::npos);
  checkPointerPicture(image.path, kPointerSize, image.hotX, image.hotY, c.colours);
  // An empty smallPath means that the pointer has only the large picture.
  if (!image.smallPath.empty()) {
    EXPECT_NE(image.smallPath.find(c.name), std::string_view::npos);
    checkPointerPicture(image.smallPath, kSmallPointerSize, image.smallHotX, image.smallHotY,
                        c.colours);
  }
}

TEST_P(PointerTest, MakesACursorWithItsHotSpot) {
  const PointerImage image = PointerImageFor(GetParam().pointer);
  // The picture is loaded by its plain path, without Locate. A QPixmap also needs the
  // QGuiApplication that main creates.
  const QPixmap pixmap(ToQString(image.path));
  ASSERT_FALSE(pixmap.isNull());
  const QCursor cursor(pixmap, image.hotX, image.hotY);
  EXPECT_EQ(cursor.hotSpot(), QPoint(image.hotX, image.hotY));
  EXPECT_EQ(cursor.pixmap().size(), QSize(kPointerSize, kPointerSize));
}

// The suite takes in all TEST_P of PointerTest, also the one further down for Windows cursors,
// since GoogleTest joins tests and rows when the program starts.
INSTANTIATE_TEST_SUITE_P(Pointers, PointerTest, ::testing::ValuesIn(kPointers),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Pointers, StandardIsTheToolkitArrow) {
  const PointerImage image = PointerImageFor(Pointer::Standard);
  EXPECT_TRUE(image.isStandard());
  EXPECT_TRUE(image.smallPath.empty());
}

TEST(Pointers, IconTypePointersPointWithTheirCentre) {
  // The hand is not in the list: its hot spot is the fingertip, which the next test checks.
  for (Pointer p : {Pointer::Smiley, Pointer::Pencil, Pointer::Plus, Pointer::Minus, Pointer::Cross,
                    Pointer::Division}) {
    const PointerImage image = PointerImageFor(p);
    EXPECT_EQ(image.hotX, kPointerSize / 2);
    EXPECT_EQ(image.hotY, kPointerSize / 2);
    if (!image.smallPath.empty()) {
      EXPECT_EQ(image.smallHotX, kSmallPointerSize / 2);
      EXPECT_EQ(image.smallHotY, kSmallPointerSize / 2);
    }
  }
}

TEST(Pointers, TheHandPointsWithItsFingertip) {
  const PointerImage hand = PointerImageFor(Pointer::Hand);
  EXPECT_EQ(hand.hotX, 12);
  EXPECT_EQ(hand.hotY, 1);
  const QImage image = load(hand.path);
  // Nothing above the fingertip, and the fingertip is the topmost point.
  for (int x = 0; x < image.width(); ++x) EXPECT_EQ(qAlpha(image.pixel(x, 0)), 0) << x;
  EXPECT_EQ(qAlpha(image.pixel(12, 1)), 255);
  for (int x = 0; x < image.width(); ++x) {
    // The tip may be three pixels wide, columns 11 to 13; the rest of row 1 has to be clear.
    if (std::abs(x - 12) > 1) {
      EXPECT_EQ(qAlpha(image.pixel(x, 1)), 0) << x;
    }
  }
  // The raised finger is white below its tip; the cuff is blue.
  EXPECT_EQ(image.pixel(12, 4), kWhite);
  // One blue pixel in the lower half is enough; blue higher up would not count as the cuff.
  bool blueCuff = false;
  for (int y = image.height() / 2; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) blueCuff |= image.pixel(x, y) == kBlue;
  EXPECT_TRUE(blueCuff);
  EXPECT_TRUE(opaqueColours(image).contains(kSilver) || opaqueColours(image).contains(kGrey))
      << "grey shading";
}

TEST(Pointers, SignsCastAGreyShadowDownAndRight) {
  // Each grey pixel is the shadow of a black one up and to the left, and the
  // black sign is symmetric about the centre (but for the shadow).
  for (Pointer p : {Pointer::Plus, Pointer::Minus, Pointer::Cross, Pointer::Division}) {
    const PointerImage pointer = PointerImageFor(p);
    // The shadow is offset by 2 pixels in the large picture and by 1 in the small one. Both
    // pictures are loaded, so these four pointers need a smallPath.
    for (auto [path, size, shift] : {std::tuple{pointer.path, kPointerSize, 2},
                                     std::tuple{pointer.smallPath, kSmallPointerSize, 1}}) {
      SCOPED_TRACE(std::string(path));
      const QImage image = load(path);
      ASSERT_EQ(image.width(), size);
      EXPECT_EQ(opaqueColours(image), (QSet<QRgb>{kBlack, kGrey}));
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          if (image.pixel(x, y) == kGrey) {
            // Stops before the next line would read left of or above the picture.
            ASSERT_TRUE(x >= shift && y >= shift) << x << "," << y;
            EXPECT_EQ(image.pixel(x - shift, y - shift), kBlack) << x << "," << y;
          }
          const bool black = image.pixel(x, y) == kBlack;
          // The partner is the pixel turned by half a circle: in a 32-pixel picture (0, 0) goes
          // with (31, 31). Grey counts as not black, which keeps the shadow out of the comparison.
          const bool mirrored = image.pixel(size - 1 - x, size - 1 - y) == kBlack;
          EXPECT_EQ(black, mirrored) << x << "," << y;
        }
    }
  }
}

TEST(Pointers, ThePencilPointsToTheLowerLeft) {
  for (auto [path, size] :
       {std::pair{PointerImageFor(Pointer::Pencil).path, kPointerSize},
        std::pair{PointerImageFor(Pointer::Pencil).smallPath, kSmallPointerSize}}) {
    SCOPED_TRACE(std::string(path));
    const QImage image = load(path);
    // Along the diagonal: the sharpened wood (silver) below and left of the
    // red body, and the red body below and left of the end cap.
    // By a copy of the size: clang 14 cannot capture a structured binding.
    auto centre = [&image, side = size](QRgb colour) {
      // Adds up the positions of the pixels of one colour; divided by their number they give the
      // middle of that part of the drawing.
      QPointF sum;
      int n = 0;
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
          if (image.pixel(x, y) == colour) {
            sum += QPointF(x, y);
            ++n;
          }
      EXPECT_GT(n, 0) << std::hex << colour;
      // A colour that is missing has already failed above; the zero sum is returned to avoid a
      // division by zero.
      return n ? sum / n : sum;
    };
    const QPointF wood = centre(kSilver), body = centre(kRed), cap = centre(kMaroon);
    // y grows downwards, so "below and to the left" means a smaller x and a larger y.
    EXPECT_LT(wood.x(), body.x());
    EXPECT_GT(wood.y(), body.y());
    EXPECT_LT(body.x(), cap.x());
    EXPECT_GT(body.y(), cap.y());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(size - 1, size - 1)), 0);
    // The pixel furthest towards the lower-left corner is the black lead,
    // close to that corner.
    QPoint tip(size, 0);
    // Looks for the largest y - x. The start value (size, 0) gives -size, lower than any pixel
    // can, so the first pixel that is not clear replaces it.
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (qAlpha(image.pixel(x, y)) != 0 && y - x > tip.y() - tip.x()) tip = QPoint(x, y);
    EXPECT_EQ(image.pixel(tip), kBlack) << "the lead at the point";
    // Within an eighth of the side from the corner: for 32 pixels x is at most 4 and y at least
    // 27.
    EXPECT_LE(tip.x(), size / 8);
    EXPECT_GE(tip.y(), size - 1 - size / 8);
  }
}

// --- Windows cursors, next to the pictures -------------------------------

struct CursorEntry {
  // bitsPerPixel is 0 when the bitmap header of the entry lies outside the file.
  int width, height, hotX, hotY, bitsPerPixel;
};

// Reads the directory of a .cur file. Data that is too short or of another type gives an empty
// list, which the count check of the caller reports.
std::vector<CursorEntry> cursorEntries(const QByteArray& cur) {
  std::vector<CursorEntry> entries;
  if (cur.size() < 6) return entries;
  const auto* bytes = reinterpret_cast<const uchar*>(cur.constData());
  if (qFromLittleEndian<quint16>(bytes + 2) != 2) return entries;
  const int count = qFromLittleEndian<quint16>(bytes + 4);
  // Only entries that fit whole are read: a file of 30 bytes that claims two gives one, since the
  // second would end at byte 38.
  for (int i = 0; i < count && 6 + 16 * (i + 1) <= cur.size(); ++i) {
    const uchar* e = bytes + 6 + 16 * i;
    const auto offset = qFromLittleEndian<quint32>(e + 12);
    // The depth comes from the bitmap header, bytes 14 and 15. In a cursor, bytes 4 to 7 of the
    // directory entry hold the hot spot, where an icon has its planes and depth.
    const int bits =
        offset + 16 <= quint32(cur.size()) ? qFromLittleEndian<quint16>(bytes + offset + 14) : 0;
    entries.push_back(
        {e[0], e[1], qFromLittleEndian<quint16>(e + 4), qFromLittleEndian<quint16>(e + 6), bits});
  }
  return entries;
}

TEST_P(PointerTest, WindowsCursorHasTheSamePicturesAndHotSpots) {
  const PointerCase& c = GetParam();
  const PointerImage image = PointerImageFor(c.pointer);
  const QString file = QStringLiteral(CONTABRIO_ASSETS_DIR "/win64/%1.cur").arg(c.name);
  const std::vector<CursorEntry> entries = cursorEntries(readAll(file));
  // A missing file ends here too, with no entries and its path in the message, before entries[0]
  // is touched. The large picture must come first and the small one second.
  ASSERT_EQ(entries.size(), image.smallPath.empty() ? 1u : 2u) << file.toStdString();
  EXPECT_EQ(entries[0].width, kPointerSize);
  EXPECT_EQ(entries[0].hotX, image.hotX);
  EXPECT_EQ(entries[0].hotY, image.hotY);
  EXPECT_EQ(entries[0].bitsPerPixel, 4);
  if (entries.size() > 1) {
    EXPECT_EQ(entries[1].width, kSmallPointerSize);
    EXPECT_EQ(entries[1].hotX, image.smallHotX);
    EXPECT_EQ(entries[1].hotY, image.smallHotY);
    EXPECT_EQ(entries[1].bitsPerPixel, 4);
  }
  // The cursor shows the same pixels as the picture the program loads.
  QImageReader reader(file, "ico");
  // The reader gives the first image, so the pixels of the large picture are compared; for the
  // small one the test checks only the directory and the depth.
  const QImage fromCur = reader.read().convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(fromCur.isNull()) << reader.errorString().toStdString();
  EXPECT_TRUE(samePicture(fromCur, load(image.path).convertToFormat(QImage::Format_ARGB32)));
}

}  // namespace
}  // namespace contabrio::assets

int main(int argc, char** argv) {
  // Pixmaps and cursors need a GUI application; none needs a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Created before the tests run, because a QPixmap cannot be used without it, and alive until
  // they have ended. It takes its own options out of argc and argv, and GoogleTest then takes out
  // its own.
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
