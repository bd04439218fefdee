// The layout code measures pictures and expects them to fit each other; these are those relations,
// checked in both image folders.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ResourceFiles.h"
#include "base/Dictionary.h"
#include "base/Plist.h"

using gvassets::imageSize;
using gvassets::PixelSize;

namespace {

struct Folder {
    const char* name;
    int retinaScale;         // 1 or 2
    float scaleBasediPhone;  // mfScaleBasediPhone before any content scaling
    int contentWidth;        // the design width every smaller window is scaled to
    int widestWindow;        // the widest window the folder is meant for
};

void PrintTo(const Folder& f, std::ostream* os) {
    *os << f.name;
}

// "-ipad" serves windows up to 801 points (narrower ones are scaled to 700); "-ipad@2x" serves
// wider ones (narrower than 1400 scaled to 1400), up to large tablets.
const Folder kFolders[] = {
    {"-ipad", 1, 2.0f, 700, 801},
    {"-ipad@2x", 2, 4.0f, 1400, 1640},
};

// Every picture the code loads by a fixed name.
const char* const kPictures[] = {
    "achievement_icon.png",
    "achievement_rect.png",
    "achievement_tip.png",
    "aperture.png",
    "autofill.png",
    "back.png",
    "base.png",
    "bottom_panel.png",
    "btn_rect_bg.png",
    "button_bg.png",
    "center_panel.png",
    "chapter_bonus_rect.png",
    "chapter_face0.png",
    "chapter_face1.png",
    "chapter_face2.png",
    "chapter_face3.png",
    "chapter_face4.png",
    "chapter_face5.png",
    "chapter_face6.png",
    "chapter_face_clear.png",
    "chapter_lock.png",
    "chapter_rect.png",
    "circle.png",
    "circle_bg.png",
    "close_big.png",
    "delete.png",
    "digital_cover.png",
    "digital_hint_cell.png",
    "digital_hint_grid.png",
    "digital_hint_row.png",
    "digital_shield.png",
    "digitals.png",
    "digitals_base.png",
    "digitals_red.png",
    "dlg_tip.png",
    "email.png",
    "extend.png",
    "extend_top.png",
    "find.png",
    "game_diamond.png",
    "game_star.png",
    "game_star_gray.png",
    "grid.png",
    "home.png",
    "item_tips.png",
    "levels.png",
    "levels_digitals.png",
    "levels_page.png",
    "levels_panel.png",
    "list_item1.png",
    "list_item2.png",
    "list_item_dark1.png",
    "list_item_dark2.png",
    "listcover_bottom.png",
    "listcover_middle.png",
    "listcover_top.png",
    "lock.png",
    "main_bg.jpg",
    "marathon_page.png",
    "next_stage.png",
    "page_indicator.png",
    "page_indicator_dark.png",
    "pause.png",
    "pencil.png",
    "play_big.png",
    "play_rect.png",
    "price_banner.png",
    "prior_stage.png",
    "replay_big.png",
    "replay_rect.png",
    "rope_middle.png",
    "rope_top.png",
    "setting.png",
    "setting_autofill.png",
    "setting_music.png",
    "setting_off.png",
    "setting_pencil.png",
    "setting_shield.png",
    "setting_sound.png",
    "shield.png",
    "shop.png",
    "shop_gray.png",
    "shop_toppanel.png",
    "solve_big.png",
    "solver.png",
    "solver_gray.png",
    "star.png",
    "star0.png",
    "star1.png",
    "star2.png",
    "star3.png",
    "star_area.png",
    "star_area_w.png",
    "star_bg_diamond.png",
    "star_diamond.png",
    "stats_rect.png",
    "task_complete.png",
    "task_complete_big.png",
    "task_incomplete.png",
    "the_master.png",
    "thumb.png",
    "thumb_switch.png",
    "tips.png",
    "tips_level.png",
    "upgrade.png",
    "wbtn_rect_bg.png",
};

// Pictures that hold words: one per language, named by the dictionary's "TEXT_SURFIX".
const char* const kTextPictures[] = {"main_title",        "classic_plus",  "limit_gray_plus",
                                     "limit_locked_plus", "marathon_plus", "marathon_gray_plus"};
const char* const kDictionaries[] = {"language/en.plist", "language/zh_CN.plist"};

class FolderTest : public ::testing::TestWithParam<Folder> {
  protected:
    std::string path(const std::string& name) const {
        return gvassets::resourceRoot() + GetParam().name + "/" + name;
    }
    PixelSize size(const std::string& name) const {
        auto s = imageSize(path(name));
        if (!s) ADD_FAILURE() << "cannot read " << path(name);
        return s.value_or(PixelSize{});
    }
};

TEST_P(FolderTest, EveryNamedPictureExistsInEveryLanguage) {
    for (const char* name : kPictures) {
        EXPECT_TRUE(imageSize(path(name))) << name;
    }
    for (const char* dict : kDictionaries) {
        gv::Dictionary* d = gv::Plist::readDictionary(gvassets::resourceRoot() + dict);
        ASSERT_NE(d, nullptr) << dict;
        std::string suffix = d->stringForKey("TEXT_SURFIX");
        ASSERT_FALSE(suffix.empty()) << dict;
        for (const char* base : kTextPictures) {
            EXPECT_TRUE(imageSize(path(base + suffix))) << base + suffix << " for " << dict;
        }
    }
}

TEST_P(FolderTest, BoardAndGlyphsFitTheCellGeometry) {
    const Folder& f = GetParam();
    const int S = size("digitals.png").height;
    const int g = int(2 * f.scaleBasediPhone);  // gap inside a box
    const int B = f.retinaScale * (19 + 1);     // border at device scale 2
    ASSERT_GT(S, 0);
    for (const char* strip : {"digitals.png", "digitals_red.png", "digitals_base.png"}) {
        PixelSize s = size(strip);
        EXPECT_EQ(s.height, S) << strip;
        EXPECT_EQ(s.width, 9 * S) << strip << " holds nine S x S glyphs";
    }
    PixelSize grid = size("grid.png");
    EXPECT_EQ(grid.width, 2 * B + 9 * S + 12 * g);
    EXPECT_EQ(grid.height, grid.width);
    EXPECT_LE(grid.width, f.contentWidth);
    EXPECT_EQ(size("base.png").width, grid.width);
    for (const char* cell : {"digital_cover.png", "digital_shield.png", "digital_hint_cell.png"}) {
        PixelSize s = size(cell);
        EXPECT_TRUE(s.width == S && s.height == S) << cell;
    }
    PixelSize row = size("digital_hint_row.png");
    EXPECT_EQ(row.width, 9 * S + 12 * g) << "a row hint spans the nine cells";
    EXPECT_EQ(row.height, S);
    PixelSize box = size("digital_hint_grid.png");
    EXPECT_EQ(box.width, 3 * S + 2 * g) << "a box hint spans its three cells";
    EXPECT_EQ(box.height, box.width);
    // The picker's tallest stack (selected digit: top glyph at S/2 + 4S/3 + S/2) stays inside it.
    EXPECT_GE(size("base.png").height, S / 2 + 4 * S / 3 + S / 2 + S / 2);
    // Thumb switch: its thumb travels inside the background.
    PixelSize thumb = size("thumb.png"), knob = size("thumb_switch.png");
    EXPECT_LE(knob.width, thumb.width);
    EXPECT_LT(knob.height, thumb.height);
}

TEST_P(FolderTest, ScreenPicturesFitTheirScreens) {
    const Folder& f = GetParam();
    // The background covers every window of the folder from 4:3 to 20:9, so the content layer is
    // never narrowed by it (the cover size is the smaller of picture and window).
    PixelSize bg = size("main_bg.jpg");
    EXPECT_GE(bg.width, f.widestWindow);
    EXPECT_GE(bg.height, f.widestWindow * 20 / 9);
    // Board screen on a 4:3 tablet: top panel, board and picker stacked in the content height.
    const int tabletWidth = 768 * f.retinaScale;
    EXPECT_LE(size("email.png").height + size("grid.png").height + size("base.png").height,
              tabletWidth * 4 / 3);
    for (const char* page : {"chapter_rect.png", "chapter_bonus_rect.png", "marathon_page.png",
                             "levels_page.png", "center_panel.png", "dlg_tip.png", "shop_toppanel.png",
                             "bottom_panel.png", "listcover_top.png", "achievement_tip.png"}) {
        EXPECT_LE(size(page).width, f.contentWidth + 20 * f.retinaScale) << page;
    }
    for (const char* face : {"chapter_face0.png", "chapter_face6.png", "chapter_face_clear.png"}) {
        PixelSize s = size(face), page = size("chapter_rect.png");
        EXPECT_TRUE(s.width <= page.width && s.height <= page.height) << face;
    }
}

TEST_P(FolderTest, PicturesSharingAPlaceShareASize) {
    auto same = [&](const char* a, const char* b) {
        PixelSize x = size(a), y = size(b);
        EXPECT_TRUE(x.width == y.width && x.height == y.height) << a << " and " << b;
    };
    same("list_item1.png", "list_item2.png");
    same("list_item_dark1.png", "list_item_dark2.png");
    same("list_item1.png", "list_item_dark1.png");
    same("levels_panel.png", "lock.png");
    same("tips_level.png", "lock.png");
    same("game_star.png", "game_star_gray.png");
    same("page_indicator.png", "page_indicator_dark.png");
    same("shop.png", "shop_gray.png");
    same("solver.png", "solver_gray.png");
    same("chapter_rect.png", "chapter_bonus_rect.png");
    same("circle.png", "circle_bg.png");
    same("achievement_icon.png", "aperture.png");
    for (const char* s : {"star1.png", "star2.png", "star3.png", "star_bg_diamond.png"}) same("star0.png", s);
    for (int i = 1; i <= 6; ++i)
        same("chapter_face0.png", ("chapter_face" + std::to_string(i) + ".png").c_str());
    same("chapter_face0.png", "chapter_face_clear.png");
    // The list frame: top and bottom set the frame width, the middle one is stretched between.
    EXPECT_EQ(size("listcover_top.png").width, size("listcover_bottom.png").width);
    EXPECT_EQ(size("listcover_top.png").width, size("listcover_middle.png").width);
    // Settings menu: the cap and the unfolding column have the button's width.
    EXPECT_EQ(size("extend.png").width, size("button_bg.png").width);
    EXPECT_EQ(size("extend_top.png").width, size("button_bg.png").width);
}

TEST_P(FolderTest, LevelGridsFitTheirPages) {
    PixelSize digits = size("levels_digitals.png");
    EXPECT_EQ(digits.width % 11, 0) << "eleven glyphs \"0\" to \":\" side by side";
    PixelSize panel = size("levels_panel.png");
    EXPECT_LE(digits.height, panel.height / 2);
    // Bonus levels: 4 x 4 panels with a gap of 0.2 x device scale (2) x the panel size.
    PixelSize page = size("levels_page.png");
    EXPECT_LE(4 * panel.width + 3 * 0.4 * panel.width, page.width);
    EXPECT_LE(4 * panel.height + 3 * 0.4 * panel.height, page.height);
    // Classic levels and tip lessons: four columns 1.4 panel widths apart within the content.
    EXPECT_LE(3 * 1.4 * panel.width + panel.width, GetParam().contentWidth);
    EXPECT_LE(size("star0.png").width, panel.width);
}

TEST(AssetFolders, HighResolutionFolderDoublesEveryPicture) {
    for (const char* name : kPictures) {
        auto a = imageSize(gvassets::resourceRoot() + "-ipad/" + name);
        auto b = imageSize(gvassets::resourceRoot() + "-ipad@2x/" + name);
        ASSERT_TRUE(a && b) << name;
        EXPECT_TRUE(b->width == 2 * a->width && b->height == 2 * a->height) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(BothFolders, FolderTest, ::testing::ValuesIn(kFolders), [](const auto& info) {
    return std::string(info.param.retinaScale == 1 ? "ipad" : "ipad2x");
});

}  // namespace
