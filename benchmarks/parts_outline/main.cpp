// Building and showing the parts outline of a large generated sample in the parts panel.
//
//   build/benchmarks/parts_outline/parts_outline_benchmark [--parts N] [--runs N]
//
// The sample is sized to hold about N parts (30 000 by default). Each run times the host's
// outline build, the panel's tree build, expanding the whole tree and painting it, selecting the
// largest code (tally and properties) and a search that walks the tree to its last code.
#include "app/drawing/DrawingDocument.h"
#include "app/drawing/DrawingParts.h"
#include "app/drawing/SampleDrawing.h"
#include "host/Host.h"
#include "parts/PartsTree.h"
#include "parts/panel/PartsPanelWindow.h"
#include "parts/panel/PartsTreeModel.h"
#include "parts/panel/ShadingPartsPanel.h"

#include <QApplication>
#include <QStringList>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <cstdio>

using namespace Tarnic;
using Clock = std::chrono::steady_clock;

namespace {

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class Window final : public Shading::ShadingPartsPanelWindow
{
public:
    explicit Window(Drawing::Document& drawing)
        : drawing(drawing)
    { }
    Shading::PartsOutlineSettings* PartsSettings() override { return &drawing.Parts().Settings(); }

private:
    Drawing::Document& drawing;
};

int argument(const QStringList& args, const QString& name, int fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? std::max(1, args[i + 1].toInt()) : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int wanted = argument(args, QStringLiteral("--parts"), 30000);
    const int runs = argument(args, QStringLiteral("--runs"), 3);

    Shading::ScopedTestHost host;
    Drawing::Document drawing;
    host.Host.SetMainForm(&drawing);
    auto start = Clock::now();
    // A little over two in three of the sample's entities are parts.
    drawing.SetContent(Drawing::BuildSampleDrawing(int(wanted / 0.69)), QString());
    std::printf(
        "sample: %zu entities in %.0f ms\n", drawing.Content().Entities.size(), millisecondsSince(start));

    Window window(drawing);
    Shading::ShadingPartsPanel panel(&window);
    panel.resize(320, 900);
    panel.show();
    QApplication::processEvents();

    for (int run = 1; run <= runs; ++run) {
        start = Clock::now();
        drawing.Parts().Rebuild();
        const double outline = millisecondsSince(start);

        start = Clock::now();
        panel.SetPartsOutlines(&drawing.Parts().Outlines());
        const double tree = millisecondsSince(start);
        const Shading::PartsTree& parts = panel.Model()->Tree();

        start = Clock::now();
        panel.TreeView()->expandAll();
        panel.TreeView()->scrollToBottom();
        panel.grab();
        const double expand = millisecondsSince(start);

        // The code with the most parts.
        const Shading::PartsTreeNode* largest = nullptr;
        const Shading::PartsTreeNode* last = nullptr;
        std::vector<const Shading::PartsTreeNode*> stack;
        for (const auto& node : parts.TopNodes())
            stack.push_back(node.get());
        int partCount = 0;
        while (!stack.empty()) {
            const Shading::PartsTreeNode* node = stack.back();
            stack.pop_back();
            if (node->Kind == Shading::PartsTreeNode::Kinds::Code) {
                partCount += node->PartCount();
                if (!largest || node->PartCount() > largest->PartCount())
                    largest = node;
                if (!last) // children are taken last first
                    last = node;
                continue;
            }
            for (const auto& child : node->Children)
                stack.push_back(child.get());
        }
        start = Clock::now();
        if (largest)
            panel.SelectNode(largest->Key, true);
        panel.grab();
        const double select = millisecondsSince(start);

        start = Clock::now();
        const QString code = last && last->Code ? last->Code->Name() : QString();
        const Shading::PartsTreeNode* found = parts.Search(code, nullptr, false);
        const double search = millisecondsSince(start);

        std::printf("run %d: %d parts, %d nodes; outline %.1f ms, tree %.1f ms, expand and paint %.1f ms, "
                    "select largest code (%d parts) %.1f ms, search \"%s\" %.2f ms%s\n",
            run, partCount, parts.NodeCount(), outline, tree, expand, largest ? largest->PartCount() : 0,
            select, qPrintable(code), search, found ? "" : " (not found)");
        panel.TreeView()->collapseAll();
    }
    return 0;
}
