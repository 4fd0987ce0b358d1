// scene_panel_benchmark [--scenes N] [--thumbnail WxH]: a tab of N scenes (1000 by default) in the
// scene panel, off screen: the time to the list's first paint and to scroll through the whole list
// a page at a time, in the thumbnail and in the list style.
#include "host/Host.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "scenes/panel/SceneDataGridView.h"
#include "scenes/panel/SceneThumbnailList.h"
#include "scenes/panel/ShadingScenePanel.h"
#include "scenes/panel/ShadingScenePanelWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QScrollBar>
#include <QTextStream>

#include <memory>

namespace {

using namespace Tarnic::Shading;

// Stands in for the window the panel is constructed with. Commands do nothing and queries return
// fixed answers without rendering, so the timings reflect the panel and its lists.
class StillWindow : public ShadingScenePanelWindow
{
public:
    void ChangeScene(const ScenePtr&, int) override { }
    void ChangeSceneCurrentViewpoint(const ScenePtr&) override { }
    // Builds a new scene on each call, so the result is never null and a change made to one does
    // not show in the next.
    ScenePtr GetCurrentStatus() const override { return std::make_shared<Scene>(); }
    void SetCurrentStatus(const ScenePtr&, bool) override { }
    std::uint32_t ViewportID() const override { return 0; }
    void StartMarkupMode(const ScenePtr&, const ScenePtr&) override { }
    // Just the size and format are defined here. The pixels are left uninitialised, which costs
    // nothing to fill.
    QImage GetThumbnail(QSize size) override { return QImage(size, QImage::Format_RGB32); }
    bool IsRendering() const override { return false; }
    void UpdateView() override { }
    void EndMeasureMode() override { }
    void UpdateShadingEntityByLayer() override { }
    void ClearSceneCommentTargets() override { }
    void AddSceneCommentTargets(const SceneCommentTargets&, bool) override { }
    void ReleaseViewMarkups(const Scene*) override { }
    bool HasCurrentCamera(const Scene&) const override { return false; }
    QRect ViewScreenRect() const override { return {}; }
    void SetDirtyOfShadingScene() override { }
};

// Waits until the widget has painted (processing events as the user's session would).
class PaintCounter : public QObject
{
public:
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        // Returning false passes the event on, so the viewport still paints itself. The filter
        // sees a paint event before the widget does, but the painting is over by the time
        // processEvents returns.
        return false;
    }
};

QImage picture(QSize size, int i)
{
    QImage image(size, QImage::Format_RGB32);
    // Steps the hue by 37 degrees so that neighbours differ clearly: scene 10 gets 370 % 360 = 10.
    // As 37 and 360 share no factor, a hue comes back only after 360 scenes.
    image.fill(QColor::fromHsv((i * 37) % 360, 120, 220));
    QPainter painter(&image);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(i + 1));
    return image;
}

struct Figures
{
    double FirstPaintMs = 0;
    double ScrollMs = 0;
    int Pages = 0;
};

Figures measure(Scenes& scenes, bool thumbnailStyle)
{
    StillWindow window;
    QElapsedTimer timer;
    // Started before the panel exists, so the first paint figure covers its construction, the
    // handover of the scenes and the layout as well as the painting.
    timer.start();
    ShadingScenePanel panel(&window);
    panel.resize(340, 900);
    panel.SetIsThumbnailStyle(thumbnailStyle);
    panel.SetScenes(&scenes);
    QAbstractScrollArea* list = thumbnailStyle ? static_cast<QAbstractScrollArea*>(panel.ThumbnailList())
                                               : static_cast<QAbstractScrollArea*>(panel.DataGridView());
    PaintCounter counter;
    // A scroll area's content is painted on its viewport, so the filter goes there. It must be in
    // place before show(), or the first paint could be missed.
    list->viewport()->installEventFilter(&counter);
    panel.show();
    while (counter.Paints == 0)
        QApplication::processEvents();
    Figures figures;
    figures.FirstPaintMs = timer.nsecsElapsed() / 1e6;

    QScrollBar* bar = list->verticalScrollBar();
    timer.restart();
    // Steps by the bar's own page size: a maximum of 1000 with a page step of 400 visits 0, 400
    // and 800, three pages. A list that fits without scrolling has a maximum of 0 and counts no
    // pages.
    for (int value = 0; value < bar->maximum(); value += bar->pageStep()) {
        bar->setValue(value);
        // repaint() draws before it returns, which keeps the cost inside the timed loop. update()
        // would just queue a request, and several of those can merge into one paint.
        list->viewport()->repaint();
        ++figures.Pages;
    }
    figures.ScrollMs = timer.nsecsElapsed() / 1e6;
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    // The platform is chosen when QApplication is constructed, so the default must be set before
    // that. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int count = 1000;
    QSize thumbnail(320, 240);
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        // Text that is no number converts to 0 and is clamped to 1. An option without its value
        // falls through to the usage message.
        if (args[i] == QLatin1String("--scenes") && i + 1 < args.size())
            count = std::clamp(args[++i].toInt(), 1, 100000);
        else if (args[i] == QLatin1String("--thumbnail") && i + 1 < args.size()) {
            // "640x480" gives 640 by 480. A missing part reads as 0 and is raised to the lower
            // limit, so "640" alone gives 640 by 6.
            const QStringList wh = args[++i].split(QLatin1Char('x'));
            thumbnail
                = QSize(std::clamp(wh.value(0).toInt(), 8, 2400), std::clamp(wh.value(1).toInt(), 6, 1800));
        } else {
            QTextStream(stderr) << "usage: scene_panel_benchmark [--scenes N] [--thumbnail WxH]\n";
            return 2;
        }
    }
    ScopedTestHost host;
    Scenes scenes;
    for (int i = 0; i < count; ++i) {
        auto scene = std::make_shared<Scene>();
        scene->Name = QStringLiteral("Scene %1").arg(i + 1);
        scene->Comment = QStringLiteral("Duct clash on level %1\r\nsecond line").arg(i % 7);
        scene->Thumbnail = picture(thumbnail, i);
        scenes.AddByTab(scene);
    }
    QTextStream out(stdout);
    out << count << " scenes in one tab, thumbnails " << thumbnail.width() << "x" << thumbnail.height()
        << "\n";
    for (const bool thumbnails : {true, false}) {
        const Figures f = measure(scenes, thumbnails);
        // The page count can be 0 when the list needs no scrolling, hence the guard on the
        // average.
        out << (thumbnails ? "thumbnail style" : "list style     ") << ": first paint " << f.FirstPaintMs
            << " ms, scroll through " << f.Pages << " pages " << f.ScrollMs << " ms ("
            << (f.Pages ? f.ScrollMs / f.Pages : 0) << " ms a page)\n";
    }
    return 0;
}
