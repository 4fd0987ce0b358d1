/*
 * Runs the movie page, keeping three things in step: the list of movies, one tab per movie, and
 * the grid of the selected movie's frames. A tab's index is used directly as the index into the
 * movie list, so both must keep the same order. Edits stop playback, change the movie data, then
 * refresh the tabs or the grid model and mark the drawing dirty. Changing the tab or the selected
 * row also stops playback, unless the notTimerStop flag says that the change comes from the player
 * itself. The play controls only steer the view, which does the actual playing.
 */
#include "movie/panel/ShadingMoviePanel.h"

#include "host/Host.h"
#include "host/Images.h"
#include "movie/MovieFrameValues.h"
#include "movie/MoviePlayer.h"
#include "movie/MovieScene.h"
#include "movie/panel/MovieFrameTableModel.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"
#include "view/ShadingPanel.h"
#include "view/panel/PanelDrawing.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace Tarnic::Shading {

namespace {

using Col = MovieFrameTableModel::Columns;

// A play control's picture from the host image store, or a drawn stand-in.
QIcon movieIcon(const QString& name, const QString& fallbackText)
{
    // A stored name whose image comes back null also falls through to the drawn picture, so a
    // button is not left without an icon.
    if (Tools::Images::Contains(name)) {
        const QImage image = Tools::Images::GetOther(name);
        if (!image.isNull())
            return QIcon(QPixmap::fromImage(image));
    }
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(60, 60, 60));
    painter.setBrush(QColor(235, 240, 248));
    painter.drawEllipse(QRectF(1, 1, 22, 22));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, fallbackText);
    return QIcon(pixmap);
}

// Cell editors: the text a cell shows without its unit; Home and End with the whole text
// selected first drop the selection, so the caret moves instead of the selection growing.
class FrameCellDelegate : public QStyledItemDelegate
{
public:
    // The panel is both the QObject parent, which deletes the delegate, and the source of the
    // button's place and mouse state used in paint().
    FrameCellDelegate(ShadingMoviePanel* panel)
        : QStyledItemDelegate(panel)
        , panel(panel)
    { }

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // createEditor() is const while installEventFilter() needs a non-const object, hence the
        // cast. Editors that are not line edits get no filter here.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->installEventFilter(const_cast<FrameCellDelegate*>(this));
        return editor;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The key is not consumed: the selection is dropped first, then the line edit handles Home
        // or End itself and moves the caret. A partial selection is left as it is.
        if (auto* line = qobject_cast<QLineEdit*>(watched); line && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Home || key == Qt::Key_End) && !line->text().isEmpty()
                && line->selectedText() == line->text())
                line->deselect();
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The drop-down button appears only on the selected row's scene cell, and only when the
        // document has scenes. Other cells are drawn the standard way.
        if (index.column() != Col::ColIdxScene || !(option.state & QStyle::State_Selected)
            || !panel->HasScenes()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The text in the cell but the button's square, and the drop-down button at its right end.
        const QRect button = panel->SceneButtonRect(index.row());
        // QRect's right edge is inclusive, hence the -1: with the button starting at x = 140 the
        // text part ends at 139 and the two do not overlap.
        QStyleOptionViewItem text = option;
        text.rect.setRight(button.left() - 1);
        QStyledItemDelegate::paint(painter, text, index);
        // The strip under the button is painted with an invalid index and no text, so it gets the
        // cell's background and selection colour without repeating the scene name.
        QStyleOptionViewItem rest = option;
        rest.rect.setLeft(button.left());
        rest.text.clear();
        QStyledItemDelegate::paint(painter, rest, QModelIndex());
        QStyleOptionButton box;
        box.rect = button;
        box.state = QStyle::State_Enabled;
        // Under the mouse the button looks pressed while the mouse button is held and highlighted
        // otherwise; on a cell that is not hot it is simply raised.
        if (panel->HotRow() == index.row() && panel->HotColumn() == Col::ColIdxScene)
            box.state |= panel->MouseDown() ? QStyle::State_Sunken : QStyle::State_MouseOver;
        else
            box.state |= QStyle::State_Raised;
        QWidget* widget = const_cast<QWidget*>(option.widget);
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButtonBevel, &box, painter, widget);
        QStyleOption arrow;
        arrow.rect = button.adjusted(3, 3, -3, -3);
        arrow.state = QStyle::State_Enabled;
        arrow.palette = option.palette;
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, widget);
    }

private:
    ShadingMoviePanel* panel;
};

// Text buttons as narrow as their text, so the page fits a narrow side pane.
QToolButton* textButton(const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

ShadingMoviePanel::ShadingMoviePanel(ShadingForm* form, ShadingPanelDrawing* drawing, QWidget* parent)
    : QWidget(parent)
    , form(form)
    , drawing(drawing)
{
    // BuildLayout() has to come first, because the two updates use the widgets and the model it
    // creates. There is no movie list yet, so the tab, frame and play controls start disabled
    // until SetMovieScenes() is called.
    setObjectName(QStringLiteral("ShadingMoviePanel"));
    BuildLayout();
    UpdateTab();
    UpdateMoviePlay();
}

ShadingMoviePanel::~ShadingMoviePanel() = default;

void ShadingMoviePanel::BuildLayout()
{
    // In a scroll area, so that the page never widens the side pane it shares with the others.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(4, 4, 4, 4);

    // Widgets made with the panel as parent move under the scroll area's content once they are
    // added to its layout, so they scroll with the page.
    groupPlay = new QGroupBox(tr("再生"), this);
    auto* play = new QVBoxLayout(groupPlay);
    auto* controls = new QHBoxLayout;
    auto pictureButton
        = [this](const QString& image, const QString& fallback, const QString& tip, bool checkable) {
              auto* button = new QToolButton(groupPlay);
              button->setIcon(movieIcon(image, fallback));
              button->setIconSize(QSize(24, 24));
              button->setToolTip(tip);
              button->setCheckable(checkable);
              button->setAutoRaise(true);
              return button;
          };
    // Play and pause are checkable, so a click flips their checked state before the handler runs.
    // Play() and Pause() therefore set both states explicitly instead of relying on the click.
    buttonPlay = pictureButton(QStringLiteral("CG\\btn-movie-1"), QStringLiteral("▶"), tr("再生"), true);
    buttonPause
        = pictureButton(QStringLiteral("CG\\btn-movie-2"), QStringLiteral("❚❚"), tr("一時停止"), true);
    buttonStop = pictureButton(QStringLiteral("CG\\btn-movie-3"), QStringLiteral("■"), tr("停止"), false);
    controls->addWidget(buttonPlay);
    controls->addWidget(buttonPause);
    controls->addWidget(buttonStop);
    controls->addStretch(1);
    auto* speed = new QHBoxLayout;
    speed->addWidget(new QLabel(tr("再生速度"), groupPlay));
    trackBarSpeed = new QSlider(Qt::Horizontal, groupPlay);
    // The 21 slider steps stand for speeds 1, 5, 10 up to 100; step 10 is the normal speed 50. The
    // value is set before the signal is connected, so building the page emits no SpeedChanged.
    trackBarSpeed->setRange(0, 20);
    trackBarSpeed->setValue(10);
    trackBarSpeed->setPageStep(2);
    speed->addWidget(trackBarSpeed, 1);
    buttonSpeedReset = new QToolButton(groupPlay);
    buttonSpeedReset->setText(QStringLiteral("↺"));
    buttonSpeedReset->setToolTip(tr("標準の速度に戻す"));
    controls->addWidget(buttonSpeedReset);
    labelSpeed = new QLabel(QStringLiteral("×1"), groupPlay);
    // Room for two decimals is reserved, so the layout does not jump while the slider moves; the
    // slowest speed shows as ×0.02.
    labelSpeed->setMinimumWidth(labelSpeed->fontMetrics().horizontalAdvance(QStringLiteral("×0.00")));
    controls->addWidget(labelSpeed);
    play->addLayout(controls);
    play->addLayout(speed);
    auto* options = new QHBoxLayout;
    checkBoxRepeat = new QCheckBox(tr("繰り返し再生"), groupPlay);
    checkBoxNextTab = new QCheckBox(tr("次のタブを再生"), groupPlay);
    buttonSave = textButton(tr("ムービーの保存"), groupPlay);
    options->addWidget(checkBoxRepeat);
    options->addWidget(checkBoxNextTab);
    options->addStretch(1);
    play->addLayout(options);
    auto* save = new QHBoxLayout;
    save->addStretch(1);
    save->addWidget(buttonSave);
    play->addLayout(save);
    layout->addWidget(groupPlay);

    tabBar = new QTabBar(this);
    tabBar->setExpanding(false);
    tabBar->setUsesScrollButtons(true);
    tabBar->setDocumentMode(true);
    layout->addWidget(tabBar);
    auto* tabs = new QHBoxLayout;
    buttonTabAdd = textButton(tr("タブの追加"), this);
    buttonTabDelete = textButton(tr("タブの削除"), this);
    buttonTabRename = textButton(tr("タブ名の変更"), this);
    tabs->addWidget(buttonTabAdd);
    tabs->addWidget(buttonTabDelete);
    tabs->addWidget(buttonTabRename);
    tabs->addStretch(1);
    layout->addLayout(tabs);

    // Neither setModel() nor setItemDelegate() takes ownership; the model and the delegate are
    // deleted through their parent, the panel.
    model = new MovieFrameTableModel(this);
    table = new QTableView(this);
    table->setModel(model);
    table->setItemDelegate(new FrameCellDelegate(this));
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Double click is left out on purpose of the edit triggers, because it shows the frame in the
    // view (see the doubleClicked handler below).
    table->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked
        | QAbstractItemView::AnyKeyPressed);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setSortingEnabled(false);
    table->setColumnHidden(Col::ColIdxFrame, true);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    // Indexed by column number; the 0 belongs to the hidden frame column, which the loop skips. A
    // column added before the filler needs its own entry here, or the loop reads past the end of
    // the array.
    const int widths[] = {0, 90, 80, 80, 80, 60, 60, 160, 80};
    for (int c = Col::ColIdxName; c < Col::ColIdxFiller; ++c)
        table->setColumnWidth(c, widths[c]);
    table->setMouseTracking(true);
    // Rows are moved by dragging them as by the arrow buttons.
    table->setDragEnabled(true);
    table->setAcceptDrops(true);
    table->setDragDropMode(QAbstractItemView::InternalMove);
    table->setDropIndicatorShown(true);
    // Drops go between rows instead of onto a row, so a drag moves a frame and does not replace
    // another.
    table->setDragDropOverwriteMode(false);
    // A scroll area's mouse events arrive at its viewport, so the filter has to sit there and not
    // on the table.
    table->viewport()->installEventFilter(this);
    layout->addWidget(table, 1);

    auto* frames = new QHBoxLayout;
    buttonAdd = textButton(tr("追加"), this);
    buttonOverwrite = textButton(tr("上書き"), this);
    buttonDelete = textButton(tr("削除"), this);
    buttonUp = new QToolButton(this);
    buttonUp->setArrowType(Qt::UpArrow);
    buttonDown = new QToolButton(this);
    buttonDown->setArrowType(Qt::DownArrow);
    buttonFromScenes = textButton(tr("シーンから作成"), this);
    buttonFromScenes->setToolTip(tr("すべてのシーンの視点を順に巡るムービーを新しいタブに作ります"));
    for (QWidget* w :
        std::initializer_list<QWidget*>{buttonAdd, buttonOverwrite, buttonDelete, buttonUp, buttonDown})
        frames->addWidget(w);
    frames->addStretch(1);
    layout->addLayout(frames);
    auto* fromScenes = new QHBoxLayout;
    fromScenes->addStretch(1);
    fromScenes->addWidget(buttonFromScenes);
    layout->addLayout(fromScenes);

    connect(buttonPlay, &QToolButton::clicked, this, [this] { Play(); });
    connect(buttonPause, &QToolButton::clicked, this, [this] { Pause(); });
    connect(buttonStop, &QToolButton::clicked, this, [this] { Stop(); });
    // Fires for SetSpeed() as well as for dragging, so listeners hear of both; setting the value
    // the slider already has emits nothing.
    connect(trackBarSpeed, &QSlider::valueChanged, this, [this] {
        UpdateSpeedLabel();
        emit SpeedChanged(Speed());
    });
    connect(buttonSpeedReset, &QToolButton::clicked, this, [this] { SetSpeed(50); });
    connect(checkBoxRepeat, &QCheckBox::toggled, this, &ShadingMoviePanel::RepeatPlayChanged);
    connect(checkBoxNextTab, &QCheckBox::toggled, this, &ShadingMoviePanel::NextTabPlayChanged);
    connect(buttonSave, &QToolButton::clicked, this, [this] { SaveMovie(); });
    connect(tabBar, &QTabBar::currentChanged, this, &ShadingMoviePanel::TabChanged);
    // The index is -1 for a double click beside the tabs. The tab is made current first because
    // the rename handler works on the current tab.
    connect(tabBar, &QTabBar::tabBarDoubleClicked, this, [this](int index) {
        if (index >= 0) {
            tabBar->setCurrentIndex(index);
            buttonTabRename->click();
        }
    });
    connect(buttonTabAdd, &QToolButton::clicked, this, [this] { AddTab(); });
    connect(buttonTabDelete, &QToolButton::clicked, this, [this] { DeleteTab(); });
    connect(buttonTabRename, &QToolButton::clicked, this, [this] {
        // Playback ends before the index is read: the player can switch tabs, and the name typed
        // in the dialog must go to the tab that was current when it opened.
        StopPlayer();
        const int index = IndexScene();
        if (index < 0)
            return;
        const QString current = tabBar->tabText(index);
        std::optional<QString> name;
        // EditTabName, when set, replaces the built-in dialog. An empty optional means cancelled
        // and keeps the name, whereas an empty text confirmed with OK is still applied.
        if (EditTabName) {
            name = EditTabName(current);
        } else {
            bool ok = false;
            const QString text = QInputDialog::getText(
                this, tr("タブ名の変更"), tr("タブ名"), QLineEdit::Normal, current, &ok);
            if (ok)
                name = text;
        }
        if (name)
            RenameTab(index, *name);
    });
    connect(buttonAdd, &QToolButton::clicked, this, [this] { AddFrame(); });
    connect(buttonOverwrite, &QToolButton::clicked, this, [this] { OverwriteFrame(); });
    connect(buttonDelete, &QToolButton::clicked, this, [this] { DeleteFrame(); });
    connect(buttonUp, &QToolButton::clicked, this, [this] { MoveFrameUp(); });
    connect(buttonDown, &QToolButton::clicked, this, [this] { MoveFrameDown(); });
    connect(buttonFromScenes, &QToolButton::clicked, this, [this] { AddMovieFromScenes(); });
    // The scene column is left out because its cell carries the drop-down button.
    connect(table, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && index.column() != Col::ColIdxScene)
            ShowFrame(index.row());
    });
    // Connected after setModel(), since that call gives the table a new selection model and a
    // connection to the earlier one would be lost.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &ShadingMoviePanel::RowSelectionChanged);
    model->MoveRequested = [this](int from, int to) {
        // After the drop has finished with the rows it was given.
        QMetaObject::invokeMethod(
            this, [this, from, to] { MoveFrame(from, to); }, Qt::QueuedConnection);
    };
    model->FrameEdited = [this](int row) {
        if (row == 0 || IndexFrame() == row)
            model->RefreshSceneColumn();
        MarkDirty();
    };
}

void ShadingMoviePanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Scenes may have come or gone while the page was hidden.
    UpdateTab();
    model->RefreshSceneColumn();
}

ShadingPanel* ShadingMoviePanel::View() const
{
    return form ? form->ShadingPanel() : nullptr;
}

// Null without a form or a document, so callers have to check the result.
const Scenes* ShadingMoviePanel::SceneList() const
{
    return form && form->ShadingDocument() ? form->ShadingDocument()->Scenes() : nullptr;
}

bool ShadingMoviePanel::HasScenes() const
{
    const Tarnic::Shading::Scenes* scenes = SceneList();
    return scenes && scenes->Count() > 0;
}

void ShadingMoviePanel::MarkDirty()
{
    if (drawing)
        drawing->SetDirtyOfShadingMovie();
}

// The view's timer is stopped only while its action is movie playback, so that an edit here does
// not cut off some other action of the view. The buttons are reset in either case.
void ShadingMoviePanel::StopPlayer()
{
    if (ShadingPanel* view = View(); view && view->ActionType() == ShadingPanel::ActionTypes::MoviePlay)
        view->TimerStop();
    StopMovie();
}

// The list is kept as a plain pointer and is not deleted here, so its owner must keep it alive
// while the page uses it. Null leaves the page without tabs.
void ShadingMoviePanel::SetMovieScenes(Tarnic::Shading::MovieScenes* value)
{
    movieScenes = value;
    InitializeMovieFrame();
}

int ShadingMoviePanel::Speed() const
{
    const int v = trackBarSpeed->value();
    return v == 0 ? 1 : v * 5;
}

// Rounds down to a slider step and clamps: 52 gives step 10 and thus speed 50, 3 gives step 0 and
// speed 1, 120 gives step 24, cut to 20 and speed 100.
void ShadingMoviePanel::SetSpeed(int value)
{
    trackBarSpeed->setValue(std::clamp(value / 5, trackBarSpeed->minimum(), trackBarSpeed->maximum()));
    UpdateSpeedLabel();
}

QString ShadingMoviePanel::SpeedLabelText() const
{
    return labelSpeed->text();
}

// Speed 50 is shown as ×1, 75 as ×1.5 and 5 as ×0.1.
void ShadingMoviePanel::UpdateSpeedLabel()
{
    labelSpeed->setText(QStringLiteral("×") + QString::number(Speed() / 50.0));
}

bool ShadingMoviePanel::RepeatPlay() const
{
    return checkBoxRepeat->isChecked();
}

void ShadingMoviePanel::SetRepeatPlay(bool value)
{
    checkBoxRepeat->setChecked(value);
}

bool ShadingMoviePanel::NextTabPlay() const
{
    return checkBoxNextTab->isChecked();
}

void ShadingMoviePanel::SetNextTabPlay(bool value)
{
    checkBoxNextTab->setChecked(value);
}

int ShadingMoviePanel::IndexScene() const
{
    return tabBar->count() == 0 ? -1 : tabBar->currentIndex();
}

int ShadingMoviePanel::IndexFrame() const
{
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    int first = -1;
    for (const QModelIndex& index : rows)
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

// Null without a list or a tab. The movie still belongs to the list, so the pointer must not be
// used after that movie is removed.
MovieScene* ShadingMoviePanel::SelectedMovie() const
{
    const int index = IndexScene();
    return movieScenes && index >= 0 ? movieScenes->Item(index) : nullptr;
}

void ShadingMoviePanel::InitializeMovieFrame()
{
    {
        // Without the blocker, adding and removing tabs would run TabChanged() on half-built tabs,
        // stopping the player and refilling the grid on the way. The grid is filled once after the
        // block instead.
        const QSignalBlocker block(tabBar);
        while (tabBar->count() > 0)
            tabBar->removeTab(0);
        if (movieScenes) {
            // An empty list gets one new movie, so the page opens with a tab to work in. This does
            // not mark the drawing dirty.
            if (movieScenes->Count() == 0) {
                auto movie = std::make_unique<MovieScene>();
                movie->Name = movieScenes->GetNextName();
                movieScenes->Add(std::move(movie));
            }
            for (const auto& movie : *movieScenes) {
                const int index = tabBar->addTab(movie->Name);
                tabBar->setTabToolTip(index, movie->Name);
            }
            tabBar->setCurrentIndex(0);
        }
    }
    SetDataGridViewFrame();
    UpdateTab();
}

// Brings the interference movie's tab to the front, adding the tab if needed. Only the tab is
// added, not a movie: the caller must already have put the movie into the list at the matching
// index, which for a new tab is the last one.
void ShadingMoviePanel::UpdateInterferenceMovieFrame()
{
    if (!movieScenes)
        return;
    int index = -1;
    for (int i = 0; i < tabBar->count(); ++i)
        if (tabBar->tabText(i) == MovieScene::InterferenceName)
            index = i;
    // With the signals blocked TabChanged() does not run, so playback is not stopped from here and
    // the grid has to be refilled by hand below.
    const QSignalBlocker block(tabBar);
    if (index < 0) {
        index = tabBar->addTab(MovieScene::InterferenceName);
        tabBar->setTabToolTip(index, MovieScene::InterferenceName);
    }
    tabBar->setCurrentIndex(index);
    SetDataGridViewFrame();
    MarkDirty();
    UpdateTab();
}

void ShadingMoviePanel::UpdateTab()
{
    const bool any = tabBar->count() > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{buttonTabDelete, buttonTabRename, buttonAdd,
             buttonOverwrite, buttonDelete, buttonUp, buttonDown, table})
        w->setEnabled(any);
    // Adding a tab needs only a movie list, so it still works after the last tab has been deleted.
    buttonTabAdd->setEnabled(movieScenes != nullptr);
    buttonFromScenes->setEnabled(movieScenes != nullptr && HasScenes());
    UpdateMoviePlay();
}

// Depends on the model's row count, so it has to run after the model has been refilled. An empty
// movie disables the whole play group.
void ShadingMoviePanel::UpdateMoviePlay()
{
    groupPlay->setEnabled(model->rowCount() > 0);
}

void ShadingMoviePanel::SetDataGridViewFrame()
{
    model->SetMovie(SelectedMovie(), SceneList());
    UpdateMoviePlay();
}

void ShadingMoviePanel::TabChanged(int)
{
    if (!notTimerStop)
        StopPlayer();
    SetDataGridViewFrame();
}

void ShadingMoviePanel::RowSelectionChanged()
{
    if (!notTimerStop)
        StopPlayer();
    // The scene button is painted on the selected row only, so the row that lost the selection
    // needs repainting too.
    table->viewport()->update();
    const MovieScene* movie = SelectedMovie();
    const int row = IndexFrame();
    // An InterferenceID of 0 means that the frame is not tied to an interference entry. The row is
    // checked against the movie itself, not against the grid.
    if (drawing && movie && row >= 0 && row < movie->Count() && (*movie)[row]->InterferenceID != 0)
        drawing->SelectInterferenceList((*movie)[row]->InterferenceID);
}

// Resets only the pause flag and the two buttons and does not touch the view's timer. setChecked()
// does not emit clicked, so Play() and Pause() are not triggered.
void ShadingMoviePanel::StopMovie()
{
    paused = false;
    buttonPlay->setChecked(false);
    buttonPause->setChecked(false);
}

void ShadingMoviePanel::SelectMovieTab(int index)
{
    // The tab bar emits its signal inside setCurrentIndex(), so TabChanged() sees the flag and
    // refills the grid without stopping the player. An index out of range changes nothing.
    notTimerStop = true;
    if (index >= 0 && index < tabBar->count())
        tabBar->setCurrentIndex(index);
    notTimerStop = false;
}

void ShadingMoviePanel::SelectFrameRow(int row)
{
    notTimerStop = true;
    SelectRow(row);
    notTimerStop = false;
}

// A row outside the grid, such as -1, clears the selection. A changed selection runs
// RowSelectionChanged(), which stops playback; the player therefore has to go through
// SelectFrameRow().
void ShadingMoviePanel::SelectRow(int row)
{
    if (row < 0 || row >= model->rowCount()) {
        table->clearSelection();
        return;
    }
    const QModelIndex index = model->index(row, Col::ColIdxName);
    table->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table->scrollTo(index);
}

void ShadingMoviePanel::AddTab()
{
    StopPlayer();
    if (!movieScenes)
        return;
    auto movie = std::make_unique<MovieScene>();
    movie->Name = movieScenes->GetNextName();
    // The name is copied because movie is null after the std::move below. The movie enters the
    // list before its tab exists, since a tab change makes TabChanged() look it up by index.
    const QString name = movie->Name;
    movieScenes->Add(std::move(movie));
    const int index = tabBar->addTab(name);
    tabBar->setTabToolTip(index, name);
    tabBar->setCurrentIndex(index);
    MarkDirty();
    UpdateTab();
}

void ShadingMoviePanel::DeleteTab()
{
    StopPlayer();
    const int index = IndexScene();
    if (!movieScenes || index < 0)
        return;
    // The movie goes before its tab: removing the tab can run TabChanged(), which must already
    // find the shortened list behind the new tab index.
    movieScenes->RemoveAt(index);
    tabBar->removeTab(index); // selects a neighbour and refills the grid
    // Refills from the final tab index, whatever signals the removal sent. After the last tab
    // SelectedMovie() is null and the model is given no movie.
    SetDataGridViewFrame();
    MarkDirty();
    UpdateTab();
}

void ShadingMoviePanel::RenameTab(int index, const QString& name)
{
    StopPlayer();
    if (!movieScenes || index < 0 || index >= tabBar->count())
        return;
    tabBar->setTabText(index, name);
    tabBar->setTabToolTip(index, name);
    if (MovieScene* movie = movieScenes->Item(index))
        movie->Name = name;
    MarkDirty();
}

void ShadingMoviePanel::AddFrame()
{
    StopPlayer();
    MovieScene* movie = SelectedMovie();
    ShadingPanel* view = View();
    if (!movie || !view)
        return;
    auto frame
        = std::make_shared<MovieFrame>(MovieFrameValues::SanitizeView(view->View()), movie->GetNextName());
    const int selected = IndexFrame();
    // The new frame goes below the selected one, or to the top when nothing is selected. With 5
    // frames, selecting row 1 inserts at 2, row 4 at 5, and no selection at 0.
    int row;
    if (movie->Count() == 0 || selected == movie->Count() - 1)
        row = movie->Count();
    else if (selected < 0)
        row = 0;
    else
        row = selected + 1;
    movie->Insert(row, std::move(frame));
    // The model has to learn of the new row first, as SelectRow() checks the row against the
    // model's count.
    model->Reset();
    SelectRow(row);
    // The new frame has pushed the old first frame down and carries no scene of its own, so it
    // takes one from a frame below.
    if (row == 0 && movie->Count() > 1)
        FirstRowSceneChangeToUnset();
    UpdateMoviePlay();
    MarkDirty();
}

// Replaces only the camera; the frame's name and scene stay as they are.
void ShadingMoviePanel::OverwriteFrame()
{
    StopPlayer();
    MovieScene* movie = SelectedMovie();
    const int row = IndexFrame();
    if (!movie || !View() || row < 0)
        return;
    (*movie)[row]->View = MovieFrameValues::SanitizeView(View()->View());
    model->RefreshRow(row);
    MarkDirty();
}

void ShadingMoviePanel::DeleteFrame()
{
    StopPlayer();
    MovieScene* movie = SelectedMovie();
    const int row = IndexFrame();
    if (!movie || row < 0)
        return;
    movie->RemoveAt(row);
    model->Reset();
    // The frame that has moved up to row 0 has none above it to supply a scene.
    if (row == 0 && movie->Count() > 0)
        FirstRowSceneChangeToUnset();
    // Keeps the selection in place or moves it to the new last row: deleting row 4 of 5 selects
    // min(4, 3) = 3. Deleting the only frame gives -1, which clears the selection.
    SelectRow(std::min(row, movie->Count() - 1));
    model->RefreshSceneColumn();
    UpdateMoviePlay();
    MarkDirty();
}

// The target is a gap between rows, counted before the move, so it may equal the frame count,
// meaning the end.
void ShadingMoviePanel::MoveFrame(int from, int to)
{
    StopPlayer();
    MovieScene* movie = SelectedMovie();
    if (!movie || from < 0 || from >= movie->Count() || to < 0 || to > movie->Count() || from == to)
        return;
    movie->IndexMove(from, to);
    // Taking the frame out shifts the rows below it up by one: moving 1 to gap 3 lands on row 2,
    // while moving 3 to gap 1 lands on row 1.
    const int landed = from < to ? to - 1 : to;
    model->Reset();
    // In both cases row 0 now holds a different frame, which may have no scene of its own.
    if (from == 0 || landed == 0)
        FirstRowSceneChangeToUnset();
    SelectRow(landed);
    model->RefreshSceneColumn();
    MarkDirty();
}

void ShadingMoviePanel::MoveFrameUp()
{
    const int row = IndexFrame();
    if (row > 0)
        MoveFrame(row, row - 1);
}

void ShadingMoviePanel::MoveFrameDown()
{
    const int row = IndexFrame();
    // The gap below the next row is row + 2: row 1 moves to gap 3 and lands on row 2. A target of
    // row + 1 would leave the frame where it is.
    if (row >= 0 && row + 1 < model->rowCount())
        MoveFrame(row, row + 2);
}

void ShadingMoviePanel::AddMovieFromScenes()
{
    StopPlayer();
    const Tarnic::Shading::Scenes* scenes = SceneList();
    if (!movieScenes || !scenes)
        return;
    std::unique_ptr<MovieScene> movie = MovieFromScenes(*scenes, movieScenes->GetNextName());
    // Scenes that yield no frames leave the list and the tabs untouched.
    if (movie->Count() == 0)
        return;
    const QString name = movie->Name;
    movieScenes->Add(std::move(movie));
    const int index = tabBar->addTab(name);
    tabBar->setTabToolTip(index, name);
    tabBar->setCurrentIndex(index);
    // Works only because the tab change just above has already filled the grid through
    // TabChanged().
    SelectRow(0);
    MarkDirty();
    UpdateTab();
}

void ShadingMoviePanel::ShowFrame(int row)
{
    StopPlayer();
    MovieScene* movie = SelectedMovie();
    ShadingPanel* view = View();
    if (!movie || !view || row < 0 || row >= movie->Count())
        return;
    view->SetView((*movie)[row]->View);
    // The scene comes from the upward search and is switched only if one is found and is playable;
    // otherwise just the camera changes. The form needs no check here, since a non-null view
    // implies it.
    if (const MovieFrame* above = movie->UpwardSearchScene(row))
        if (std::shared_ptr<Scene> scene = above->GetPlayableScene(SceneList()))
            form->ChangeSceneForMovie(scene, above->RefScene->ViewpointIndex);
    form->RefreshAndRedraw();
}

bool ShadingMoviePanel::IsPlayPressed() const
{
    return buttonPlay->isChecked();
}

bool ShadingMoviePanel::IsPausePressed() const
{
    return buttonPause->isChecked();
}

void ShadingMoviePanel::Play()
{
    ShadingPanel* view = View();
    if (view && view->MoviePlayer().IsPlaying()) {
        // While playing, play toggles the pause.
        Pause();
        // The click has just unchecked the button, but the movie is still loaded in the player, so
        // play stays pressed while pause shows the paused state.
        buttonPlay->setChecked(true);
        return;
    }
    MovieScene* movie = SelectedMovie();
    // The view is asked to play only a movie that has frames. If it declines, or nothing was
    // asked, the play button springs back. The frame index is -1 when no row is selected.
    const bool started = view && movie && movie->Count() > 0 && view->PlayMovie(IndexScene(), IndexFrame());
    paused = false;
    buttonPause->setChecked(false);
    buttonPlay->setChecked(started);
}

void ShadingMoviePanel::Pause()
{
    ShadingPanel* view = View();
    // With nothing playing, the check mark that the click has set is taken back. Resuming relies
    // on IsPlaying() staying true during a pause, or this return would block the restart.
    if (!view || !view->MoviePlayer().IsPlaying()) {
        buttonPause->setChecked(false);
        return;
    }
    paused = !paused;
    if (paused)
        view->TimerPause();
    else
        view->TimerRestart();
    buttonPause->setChecked(paused);
}

// Unlike StopPlayer(), this stops the view's timer whatever action it is running, and then goes
// back to the first frame, or to no selection when the grid is empty.
void ShadingMoviePanel::Stop()
{
    if (ShadingPanel* view = View())
        view->TimerStop();
    StopMovie();
    SelectRow(model->rowCount() > 0 ? 0 : -1);
}

} // namespace Tarnic::Shading
