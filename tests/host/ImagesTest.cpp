/*
 * Looks up pictures and cursors by name and checks that they come back with visible content. The
 * image tests walk a list of required names, then the full list from Images::Names(), comparing
 * pictures pairwise. Cache keys show that a repeated lookup returns the stored picture. QPixmap
 * and QCursor need a QGuiApplication to exist before the cursor test runs.
 */
#include "host/Images.h"
#include "host/Cursors.h"

#include <QPixmap>

#include <gtest/gtest.h>

using Tarnic::Tools::Cursors;
using Tarnic::Tools::Images;

namespace {

// One pixel with alpha above 128 is enough; fainter pixels do not count. A null image has no rows,
// so it gives false.
bool HasVisiblePixels(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128)
                return true;
    return false;
}

} // namespace

TEST(Images, EveryNameTheModuleAsksForIsDrawn)
{
    QStringList names = {"CG\\form-pin-1", "CG\\form-pin-2", "CG\\btn-n", "CG\\btn-News-n", "CG\\cut",
        "DisplayOn", "DisplayOff", "DisplayOn_Question", "Opacity0", "Opacity_Question", "CollapsePanel",
        "ExpandPanel", "SteelAlignVNone"};
    for (const char* kind : {"Alpha", "AlphaInsulationWrap", "AlphaResistCover", "AlphaCover"})
        for (int mode = 1; mode <= 3; ++mode)
            names << QString("CG\\%1%2").arg(kind).arg(mode);
    // The empty suffix keeps the plain name, so button 1 gives CG\btn-movie-1, CG\btn-movie-1-h
    // and CG\btn-movie-1-d.
    for (int button = 1; button <= 3; ++button)
        for (const char* suffix : {"", "-h", "-d"})
            names << QString("CG\\btn-movie-%1%2").arg(button).arg(suffix);
    for (int button = 1; button <= 2; ++button)
        for (const char* suffix : {"c", "c-h", "c-d"})
            names << QString("CG\\btn-movie-%1%2").arg(button).arg(suffix);
    for (const char* position :
        {"LeftBottom", "Bottom", "RightBottom", "Left", "Center", "Right", "LeftTop", "Top", "RightTop"})
        names << QString("SteelAlignV") + position;

    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QImage image = Images::GetOther(name);
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(HasVisiblePixels(image));
        EXPECT_TRUE(Images::Names().contains(name));
    }
    EXPECT_EQ(Images::GetOther("CG\\btn-movie-3").size(), QSize(50, 50)); // the stop button's square
}

TEST(Images, DifferentNamesGiveDifferentPictures)
{
    const QStringList names = Images::Names();
    // removeDuplicates works in place and returns the number removed, hence the copy of the const
    // list.
    EXPECT_EQ(QStringList(names).removeDuplicates(), 0);
    for (const QString& name : names)
        EXPECT_TRUE(HasVisiblePixels(Images::GetOther(name))) << name.toStdString();
    // Starting j at i + 1 compares a pair once and skips a picture against itself. QImage compares
    // content, so equal drawings held in separate copies would fail.
    for (int i = 0; i < names.size(); ++i)
        for (int j = i + 1; j < names.size(); ++j)
            EXPECT_NE(Images::GetOther(names[i]), Images::GetOther(names[j]))
                << names[i].toStdString() << " " << names[j].toStdString();
}

TEST(Images, LookupIgnoresCaseAndSeparatorAndKeepsOneCopy)
{
    const QImage image = Images::GetOther("CG\\cut");
    // Equal keys mean shared image data; a second drawing would get its own key even with the same
    // pixels.
    EXPECT_EQ(Images::GetOther("cg/CUT").cacheKey(), image.cacheKey());
    EXPECT_TRUE(Images::Contains("cg\\alpha2"));
    EXPECT_TRUE(Images::GetOther("CG\\NoSuchPicture").isNull());
    EXPECT_TRUE(Images::GetOther("").isNull());
    EXPECT_FALSE(Images::Contains("cut"));
}

TEST(Cursors, EveryNamedCursorIsDrawnWithItsHotSpotInside)
{
    for (const char* name :
        {"ShadingNormal", "ShadingAngle", "ShadingMove", "ShadingRotate", "ShadingSweep", "ShadingMeasure",
            "SelectEntity", "SelectEntityAdd", "SelectEntitySub", "Move", "ModifyOnAxis", "Dropper"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Cursors::Contains(name));
        const QCursor cursor = Cursors::Get(name);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        const QPixmap pixmap = cursor.pixmap();
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_TRUE(HasVisiblePixels(pixmap.toImage()));
        EXPECT_TRUE(pixmap.rect().contains(cursor.hotSpot()));
    }
    EXPECT_EQ(
        Cursors::Get("shadingrotate").pixmap().cacheKey(), Cursors::Get("ShadingRotate").pixmap().cacheKey());
    // An unknown name falls back to the arrow, not to an empty cursor.
    EXPECT_EQ(Cursors::Get("NoSuchCursor").shape(), Qt::ArrowCursor);
}
