/*
 * Takes one parts search through the window: from the host's stored history and the document's
 * outline to the selected tree item, the view's highlighting and the command sent to the host. The
 * outline is filled and marked initialized before the document reaches the form, because the page
 * shows what is handed over with it. Closing the window is followed by a look at the store, where
 * the new search text has joined the history.
 */
#include "host/Host.h"
#include "parts/PartsOutline.h"
#include "parts/PartsTree.h"
#include "parts/panel/PartsTreeModel.h"
#include "parts/panel/ShadingPartsPanel.h"
#include "render/core/NullDevice.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"
#include "view/ShadingPanel.h"
#include "view/form/ShadingFormHost.h"
#include "view/panel/PanelDrawing.h"

#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Shading;

// A drawing that keeps the parts search the view's targets go through.
class SearchDrawing : public ShadingPanelDrawing
{
public:
    QString Key;
    QString PartsSearchKey() const override { return Key; }
    void SetPartsSearchKey(const QString& key) override { Key = key; }
    void ClearPartsSearch() override { Key.clear(); }
};

// Hands out pointers to its own members, so it has to outlive the form. Search is mutable because
// the const Drawing() returns a pointer through which the key can be changed.
class SettingsHost : public ShadingFormHost
{
public:
    PartsOutlineSettings Settings;
    mutable SearchDrawing Search;
    PartsOutlineSettings* PartsSettings() override { return &Settings; }
    ShadingPanelDrawing* Drawing() const override { return &Search; }
};

TEST(ShadingFormPartsTest, ThePartsPageSearchesForTheHostAndKeepsItsHistory)
{
    ScopedTestHost host;
    host.Parameters.SetDotsScale(1);
    // Stored before the form is created, so the page finds an earlier search when it loads its
    // history.
    host.Parameters.SetValue(QStringLiteral("ShadingPartsPanel.Find0"), QStringLiteral("OLD"));
    SettingsHost formHost;
    formHost.Settings.CategoryOrders = {QStringLiteral("Equipment")};
    PartsOutlines outlines;
    PartsOutlineItem item;
    item.EntityID = 7;
    item.Path = QStringLiteral("7");
    // The chained calls build a single path from the category down to the item with entity ID 7.
    outlines.Add(QStringLiteral("Equipment"), QStringLiteral("AC"))
        .Add(QStringLiteral("FCU"))
        .Add(QStringLiteral("FCU-1"))
        .Add(item);
    outlines.Sort();
    outlines.IsInitialized = true;
    ShadingDocument document;
    document.SetPartsOutlines(&outlines);

    auto form = std::make_unique<ShadingForm>(&formHost);
    ASSERT_TRUE(form->Initialize(std::make_unique<Render::NullDevice>(nullptr)));
    form->resize(1000, 700);
    form->SetShadingDocument(&document);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ShadingPartsPanel& panel = *form->PartsOutlinePanel();
    EXPECT_TRUE(form->PartsPanel()->isAncestorOf(&panel));
    EXPECT_EQ(panel.SearchHistory(), QStringList{"OLD"});
    // The outline handed over with the document is shown.
    ASSERT_NE(panel.Model()->Tree().Find(PartsTree::ItemKey(0, 7)), nullptr);

    // One call has several effects, checked below: the page is on, the item is selected, the view
    // highlights its targets and the host gets a command with the item's IDs.
    form->PartsSearch(QStringLiteral("FCU-1"));
    EXPECT_TRUE(form->ShowPartsPanel());
    EXPECT_EQ(panel.SelectedKey(), PartsTree::ItemKey(0, 7));
    EXPECT_TRUE(form->ShadingPanel()->HighlightPartsOutlineTargets());
    EXPECT_TRUE(host.MainForm.Commands().contains(QStringLiteral("Doc.PartsSerchEntity|0|7")));
    // Leaving the page drops the view's highlighting.
    form->SetShowPartsPanel(false);
    EXPECT_FALSE(form->ShadingPanel()->HighlightPartsOutlineTargets());
    EXPECT_TRUE(form->close());
    // The newest search takes slot 0 and pushes the seeded one to slot 1.
    EXPECT_EQ(host.Parameters.GetString(QStringLiteral("ShadingPartsPanel.Find0")), "FCU-1");
    EXPECT_EQ(host.Parameters.GetString(QStringLiteral("ShadingPartsPanel.Find1")), "OLD");
    // Detaches the document while the form, the document and the outlines are all still alive.
    form->SetShadingDocument(nullptr);
}

} // namespace
