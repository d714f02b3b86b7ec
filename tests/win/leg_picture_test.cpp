// The legs the pair controller draws, painted with GDI on a bitmap of the
// circuit picture's size at 100 % and 150 %: two resistors where a leg is
// doubled, in line or side by side, in place of the picture's one, joined to
// its wires as wide as they are at the scale, and nothing else of the
// picture touched.
#include "forms/circuit_legs.h"
#include "win/handles.h"
#include "win/leg_picture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace ostrevo::win;
using ostrevo::LegKind;

// The pictures' layout (res/circuit*.svg, 421 x 237 at 100 %): the
// resistors' column, each resistor's zigzag, the labels left of them and the
// reference's signs right of them.
constexpr int Column = 262;
struct Span {
    int top;
    int bottom;
};
constexpr Span R1Zigzag{70, 112};
constexpr Span R2Zigzag{160, 202};
constexpr int LabelsEnd = 248;
constexpr int SignsStart = 282;

constexpr std::uint32_t Paper = 0xFFFFFF;
constexpr std::uint32_t Old = 0x808080; // what the picture drew before

class Picture {
public:
    explicit Picture(UINT dpi)
        : dpi_(dpi)
        , width_(px(421))
        , height_(px(237)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        pixels_ = static_cast<std::uint32_t*>(bits);
        dc_ = CreateCompatibleDC(nullptr);
        previous_ = SelectObject(dc_, bitmap_.get());
        // The old picture: grey everywhere, so that what a leg wipes shows.
        for (int i = 0; i < width_ * height_; ++i) {
            pixels_[i] = Old;
        }
    }
    ~Picture() {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // The legs without their values: the wires alone.
    void draw(LegKind r1, LegKind r2) {
        const ostrevo::design::PictureLegs legs{{r1, {}}, {r2, {}}};
        PaintLegs(dc_, dpi_, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)),
                  ostrevo::design::DrawCircuitLegs(legs));
        GdiFlush();
    }
    int px(int units96) const { return int(std::lround(units96 * double(dpi_) / 96.0)); }
    std::uint32_t at(int x, int y) const { return pixels_[y * width_ + x] & 0xFFFFFF; }
    bool ink(int x, int y) const { return at(x, y) != Paper && at(x, y) != Old; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The runs of ink along a row, between two columns (pixels).
    std::vector<std::pair<int, int>> runs(int y, int left, int right) const {
        std::vector<std::pair<int, int>> found;
        for (int x = left; x < right; ++x) {
            if (ink(x, y) && (found.empty() || found.back().second != x)) {
                found.push_back({x, x + 1});
            } else if (ink(x, y)) {
                found.back().second = x + 1;
            }
        }
        return found;
    }
    // Whether a row holds only a wire down the column, as wide as the
    // picture's (2 units) give or take the rounding.
    bool wireOnly(int y) const {
        const auto found = runs(y, px(LabelsEnd), px(SignsStart));
        return found.size() == 1 && found[0].second - found[0].first <= px(2) + 1 &&
               std::abs(found[0].first - px(Column)) <= 2;
    }
    // The zigzags met going down from above a span to below it: stretches of
    // rows holding more than the wire, counted once each.
    int zigzags(Span span) const {
        int count = 0;
        bool inside = false;
        for (int y = px(span.top - 10); y < px(span.bottom + 10); ++y) {
            const bool zigzag = !runs(y, px(LabelsEnd), px(SignsStart)).empty() && !wireOnly(y);
            count += zigzag && !inside ? 1 : 0;
            inside = zigzag;
        }
        return count;
    }

private:
    UINT dpi_;
    int width_;
    int height_;
    UniqueBitmap bitmap_;
    std::uint32_t* pixels_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

struct LegCase {
    LegKind kind;
    const char* name;
};
constexpr LegCase Doubled[] = {{LegKind::Series, "series"}, {LegKind::Parallel, "parallel"}};

TEST(LegPicture, SingleLegsLeaveThePictureAsItIs) {
    for (const UINT dpi : {96u, 144u}) {
        Picture picture(dpi);
        picture.draw(LegKind::Single, LegKind::Single);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                ASSERT_EQ(picture.at(x, y), Old) << x << "," << y << " at " << dpi << " DPI";
            }
        }
    }
}

// Each doubled leg drawn alone: its own stretch redrawn, the other leg, the
// labels and the signs untouched.
TEST(LegPicture, ADoubledLegReplacesItsResistorOnly) {
    for (const UINT dpi : {96u, 144u}) {
        for (const LegCase& leg : Doubled) {
            for (const bool upper : {true, false}) {
                Picture picture(dpi);
                upper ? picture.draw(leg.kind, LegKind::Single)
                      : picture.draw(LegKind::Single, leg.kind);
                const Span drawn = upper ? R1Zigzag : R2Zigzag;
                const Span kept = upper ? R2Zigzag : R1Zigzag;
                const std::string where = std::string(leg.name) + (upper ? " R1" : " R2") + " at " +
                                          std::to_string(dpi) + " DPI";
                // The old zigzag is gone: no grey left over its whole span.
                for (int y = picture.px(drawn.top); y <= picture.px(drawn.bottom); ++y) {
                    for (int x = picture.px(Column - 7); x <= picture.px(Column + 7); ++x) {
                        ASSERT_NE(picture.at(x, y), Old) << where << ": " << x << "," << y;
                    }
                }
                for (int y = 0; y < picture.height(); ++y) {
                    for (const int x : {picture.px(LabelsEnd) - 1, picture.px(SignsStart)}) {
                        ASSERT_EQ(picture.at(x, y), Old) << where << ": " << x << "," << y;
                    }
                }
                for (int y = picture.px(kept.top); y <= picture.px(kept.bottom); ++y) {
                    ASSERT_EQ(picture.at(picture.px(Column), y), Old) << where << ": row " << y;
                }
                // Joined to the picture's wire above and below: on the
                // column, the first and the last pixel redrawn are ink.
                std::vector<int> redrawn;
                for (int y = picture.px(drawn.top - 20); y < picture.px(drawn.bottom + 20); ++y) {
                    if (picture.at(picture.px(Column), y) != Old) {
                        redrawn.push_back(y);
                    }
                }
                ASSERT_FALSE(redrawn.empty()) << where;
                EXPECT_TRUE(picture.ink(picture.px(Column), redrawn.front())) << where;
                EXPECT_TRUE(picture.ink(picture.px(Column), redrawn.back())) << where;
                // There the wire covers what the picture's covers: 261 to
                // 263 in its units, whole pixels at the scale.
                const auto wire =
                    picture.runs(redrawn.front(), picture.px(LabelsEnd), picture.px(SignsStart));
                ASSERT_EQ(wire.size(), 1u) << where;
                EXPECT_EQ(wire[0], std::make_pair(picture.px(Column - 1), picture.px(Column + 1)))
                    << where;
            }
        }
    }
}

// Two zigzags down the column with a plain wire between them.
TEST(LegPicture, SeriesDrawsTwoResistorsInLineOnTheColumn) {
    for (const UINT dpi : {96u, 144u}) {
        Picture picture(dpi);
        picture.draw(LegKind::Series, LegKind::Series);
        for (const Span span : {R1Zigzag, R2Zigzag}) {
            EXPECT_EQ(picture.zigzags(span), 2) << span.top << " at " << dpi << " DPI";
        }
    }
}

TEST(LegPicture, ParallelDrawsTwoResistorsSideBySideAboutTheColumn) {
    for (const UINT dpi : {96u, 144u}) {
        Picture picture(dpi);
        picture.draw(LegKind::Parallel, LegKind::Parallel);
        for (const Span span : {R1Zigzag, R2Zigzag}) {
            EXPECT_EQ(picture.zigzags(span), 1) << span.top << " at " << dpi << " DPI";
            // Every row of the zigzags crosses two branches, one each side of
            // the column, and nothing on the column itself.
            for (int y = picture.px(span.top + 10); y < picture.px(span.bottom - 10); ++y) {
                const auto runs = picture.runs(y, picture.px(LabelsEnd), picture.px(SignsStart));
                ASSERT_EQ(runs.size(), 2u) << "row " << y << " at " << dpi << " DPI";
                EXPECT_LT(runs[0].second, picture.px(Column) - 1);
                EXPECT_GT(runs[1].first, picture.px(Column) + 1);
            }
        }
    }
}

} // namespace
