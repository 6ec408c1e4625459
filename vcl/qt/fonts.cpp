#include "vcl/qt/fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

#include "vcl/qt/qt_text.h"

namespace vcl::qt {

namespace {

// The face the layout was drawn with, and the faces that take its place. Liberation Sans
// comes first so the window looks the same on every machine that has it (the run command
// installs it); Arimo and Arial have exactly its widths.
constexpr const char* kLayoutFace = "MS Sans Serif";
const QStringList kLayoutFaceSubstitutes{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                         QStringLiteral("Arial")};

// Width of a figure in those faces, as a fraction of the pixel height (1139 of 2048 units):
// the boxes of the layout hold their numbers at this width.
constexpr double kLayoutFigureWidth = 1139.0 / 2048.0;
constexpr double kSameWidthTolerance = 0.005;

constexpr int kSmallestPixelSize = 7;

// Widest figure of the face as a fraction of the pixel height, measured large enough that
// hinting does not round it.
double FigureWidth(QFont font) {
    constexpr int kMeasuringSize = 256;
    font.setPixelSize(kMeasuringSize);
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
    return widest / kMeasuringSize;
}

QFont LayoutFont(const TFont& font, int pixelSize) {
    QFont result;
    result.setFamilies(font.Name == kLayoutFace ? kLayoutFaceSubstitutes : QStringList{ToQt(font.Name)});
    result.setStyleHint(QFont::SansSerif);
    result.setBold(font.Bold);
    result.setPixelSize(pixelSize);
    return result;
}

// The designed height, or less for a face with wider figures.
int PixelSizeFor(const TFont& font) {
    const int height = std::max(std::abs(font.Height), 1);
    const double figureWidth = FigureWidth(LayoutFont(font, height));
    if (figureWidth <= kLayoutFigureWidth + kSameWidthTolerance) return height;
    const int narrower = static_cast<int>(std::floor(height * kLayoutFigureWidth / figureWidth));
    return std::max(narrower, std::min(height, kSmallestPixelSize));
}

}  // namespace

QFont FontFor(const TFont& font) {
    if (font.Name.empty()) return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Every change of a control applies its font again; the face is measured once per font.
    static std::map<std::tuple<std::string, int, bool>, int> pixelSizes;
    const auto key = std::make_tuple(font.Name, font.Height, font.Bold);
    auto found = pixelSizes.find(key);
    if (found == pixelSizes.end()) found = pixelSizes.emplace(key, PixelSizeFor(font)).first;
    return LayoutFont(font, found->second);
}

int TextWidth(const QFont& font, const QString& text) {
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

QFont FitToWidth(QFont font, const QString& text, int width) {
    while (TextWidth(font, text) > width && font.pixelSize() > kSmallestPixelSize) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

void FitCaptionFont(QWidget& widget, const QString& text, int width) {
    const QFont fitted = FitToWidth(widget.font(), text, width);
    if (fitted != widget.font()) widget.setFont(fitted);
}

}  // namespace vcl::qt
