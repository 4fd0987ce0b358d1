#include "view/ShadingDocument.h"

#include "host/Host.h"
#include "measure/MeasureTestScene.h"
#include "view/geometry/ShadingLineItem.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Tarnic::Shading;
using Tarnic::Math::Point;
using Tarnic::Math::PointF;

namespace {

bool contains(const std::vector<const ShadingEntity*>& list, const ShadingEntity* entity)
{
    return std::find(list.begin(), list.end(), entity) != list.end();
}

ArchiBaseLineItem line(float x0, float y0, float x1, float y1, const char* text)
{
    ArchiBaseLineItem item;
    item.S = item.CircleS = PointF(x0, y0, 0);
    item.E = item.CircleE = PointF(x1, y1, 0);
    item.Text = QString::fromLatin1(text);
    return item;
}

// A document shown by a panel whose device makes the renderer's entities.
class DocumentMeasureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        panel.document = &document;
        document.SetShadingPanel(&panel);
        document.SetSettings(settings);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    ScopedTestHost host;
    Testing::EntityPanel panel;
    ShadingDocument document;
    std::shared_ptr<Tarnic::Application::ShadingSettings> settings
        = std::make_shared<Tarnic::Application::ShadingSettings>();
};

TEST_F(DocumentMeasureTest, TheDocumentMeasuresAndHandsItsMarksToTheRenderer)
{
    // Two boxes 4000 apart along X.
    document.Entities().Add(Testing::BoxEntity(1, Point(-3000, -500, -500), Point(-2000, 500, 500)));
    document.Entities().Add(Testing::BoxEntity(2, Point(2000, -500, -500), Point(3000, 500, 500)));
    const PointF eye(0, -5000, 0);
    EXPECT_TRUE(document.OverlayEntities(eye).empty());

    const auto start = document.SearchCrossPoint(PointF(-1000, 0, 0), PointF(-1, 0, 0), nullptr, nullptr);
    ASSERT_TRUE(start && start->EntityID == 1u);
    document.SetMeasureBasePoints(*start);
    ASSERT_TRUE(document.MeasureBasePoints());
    EXPECT_EQ(document.MeasureBasePoints()->EntityID, 1u);
    EXPECT_TRUE(document.IsEnableProcessBackOfMeasure());
    EXPECT_EQ(document.OverlayEntities(eye).size(), 1u) << "the armed base points";

    const auto end = document.SearchCrossPoint(PointF(1000, 0, 0), PointF(1, 0, 0), nullptr, nullptr);
    ASSERT_TRUE(end && end->EntityID == 2u);
    ASSERT_TRUE(document.AddMeasureItem(*end));
    ASSERT_EQ(document.MeasureItems().size(), 1u);
    const MeasureItem& item = *document.MeasureItems()[0];
    EXPECT_NEAR(item.Distance(), 4000, 0.01);
    const auto overlay = document.OverlayEntities(eye);
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_TRUE(contains(overlay, item.ShadingEntity()));
    const auto texts = document.OverlayTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, QStringLiteral("4,000"));
    EXPECT_LE(texts[0].Anchor.Distance(PointF(0, 0, 0)), 0.01f);
    EXPECT_FALSE(document.ProcessEnterOfMeasure());

    // Back re-arms the start; Reset clears every mark.
    EXPECT_TRUE(document.ProcessBackOfMeasure());
    EXPECT_TRUE(document.MeasureItems().empty());
    ASSERT_TRUE(document.MeasureBasePoints());
    EXPECT_TRUE(document.ProcessNextOfMeasure());
    EXPECT_EQ(document.Measure().MeasureBasePoints()->Current, 1);
    EXPECT_TRUE(document.ProcessResetOfMeasure());
    EXPECT_FALSE(document.MeasureBasePoints());
    EXPECT_TRUE(document.OverlayEntities(eye).empty());
    EXPECT_TRUE(document.OverlayTexts().empty());
}

TEST_F(DocumentMeasureTest, GridLinesFollowTheFloorAndTheSetting)
{
    document.SetFloorLevelProvider([](const QString& name) -> std::optional<double> {
        if (name == QStringLiteral("2F"))
            return 4000.0;
        return std::nullopt;
    });
    document.AddArchiBaseLineItem(1, line(0, 1000, 0, 3000, "X1"));
    document.AddArchiBaseLineItem(2, line(6000, 1000, 6000, 3000, "X2"));
    document.AddArchiBaseLineItem(3, line(1000, 0, 5000, 0, "Y1"));
    document.AddArchiBaseLineItem(4, line(1000, 4000, 5000, 4000, "Y2"));
    EXPECT_TRUE(document.ArchiBaseLines().NeedsReSize());

    // No floor known: 1 mm above level 0.
    const auto overlay = document.OverlayEntities(PointF());
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_FALSE(document.ArchiBaseLines().NeedsReSize());
    EXPECT_FLOAT_EQ(document.ArchiBaseLineItems().at(1).S.Z, 1);
    EXPECT_EQ(document.ArchiBaseLineItems().at(1).S.Y, -4000);
    const auto& drawn = static_cast<const Render::RenderShadingEntity&>(*overlay[0]);
    ASSERT_EQ(drawn.LineItems().size(), 1u);
    // Four lines and eight bubbles.
    EXPECT_EQ(drawn.LineItems()[0]->Count(), 4 + 8 * 48);
    const auto texts = document.OverlayTexts();
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[0].Text, QStringLiteral("X1"));

    // The entity is kept until the lines resize; a floor change resizes them to its level.
    EXPECT_EQ(document.OverlayEntities(PointF()), overlay);
    document.SetFloorName(QStringLiteral("2F"));
    EXPECT_TRUE(document.ArchiBaseLines().NeedsReSize());
    EXPECT_TRUE(document.ReSizeArchiBaseLine());
    EXPECT_FLOAT_EQ(document.ArchiBaseLineItems().at(1).S.Z, 4001);
    document.RemoveArchiBaseLineItem(42);
    EXPECT_FALSE(document.ArchiBaseLines().NeedsReSize());

    settings->SetCreateGridLineMark(false);
    EXPECT_TRUE(document.OverlayEntities(PointF()).empty());
    EXPECT_TRUE(document.ArchiBaseLineItems().empty());
    EXPECT_TRUE(document.OverlayTexts().empty());
}

} // namespace
