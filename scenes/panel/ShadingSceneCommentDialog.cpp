/*
 * Shows the comments of one scene in a sortable grid, with the details of the current comment
 * below and a bar of numbered viewpoint buttons above. SetScene rebuilds the bar and the grid;
 * from then on grid and button signals drive the display. Each row carries its comment's GUID, and
 * the comment is looked up in the scene again when it is shown or zoomed, so sorting cannot mix
 * comments up. Viewpoint clicks and closing by the user are reported to the owner by signals.
 * Window bounds go through the host's parameters and are skipped when no host is installed.
 */
#include "scenes/panel/ShadingSceneCommentDialog.h"

#include "host/Host.h"
#include "scenes/Scene.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Tarnic::Shading {

namespace {

// Holds the comment's GUID on the column 0 item. Sorting moves items together with their data, so
// the GUID identifies the comment where a row number would not.
constexpr int CommentRole = Qt::UserRole + 1;
const QString KeyWidth = QStringLiteral("ShadingCommentPanel.Width");
const QString KeyHeight = QStringLiteral("ShadingCommentPanel.Height");
const QString KeyX = QStringLiteral("ShadingCommentPanel.X");
const QString KeyY = QStringLiteral("ShadingCommentPanel.Y");
constexpr int DesignedHeight = 360;

// Sorts by the date it holds, not by its text.
class DateItem : public QTableWidgetItem
{
public:
    DateItem(const QDateTime& date)
        : QTableWidgetItem(Scene::ToDisplayText(date))
        , date(date)
    { }
    bool operator<(const QTableWidgetItem& other) const override
    {
        // Only another DateItem has a date to compare with; any other item falls back to the base
        // class comparison.
        if (const auto* item = dynamic_cast<const DateItem*>(&other))
            return date < item->date;
        return QTableWidgetItem::operator<(other);
    }

private:
    QDateTime date;
};

} // namespace

SceneCommentZoomDialog::SceneCommentZoomDialog(const QImage& picture, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("キャプチャ"));
    auto* layout = new QVBoxLayout(this);
    auto* area = new QScrollArea(this);
    auto* label = new QLabel;
    label->setPixmap(QPixmap::fromImage(picture));
    // The scroll area takes ownership of the label, which is why it was created without a parent.
    // The picture keeps its full size and is scrolled when larger than the dialog.
    area->setWidget(label);
    layout->addWidget(area);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("閉じる"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Passed as the default to the parameter lookup, and used as it is when no host is installed.
    QSize size(820, 660);
    if (Host::IsInstalled())
        size
            = Host::Current().Parameters().GetWindowSize(QStringLiteral("SceneCommentZoomDialog.Size"), size);
    resize(size);
}

// Accepting, rejecting, Escape and the title bar's close button all end up here, so the size is
// stored however the dialog is closed.
void SceneCommentZoomDialog::done(int result)
{
    if (Host::IsInstalled())
        Host::Current().Parameters().SetWindowSize(QStringLiteral("SceneCommentZoomDialog.Size"), size());
    QDialog::done(result);
}

ShadingSceneCommentDialog::ShadingSceneCommentDialog(QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , barLayout(new QHBoxLayout)
    , barGroup(new QButtonGroup(this))
    , grid(new QTableWidget(0, 3, this))
    , textComment(new QPlainTextEdit(this))
    , labelDate(new QLabel(this))
    , labelAuthor(new QLabel(this))
    , labelGuid(new QLabel(this))
    , image(new QLabel(this))
    , buttonZoom(new QPushButton(tr("拡大"), this))
{
    setObjectName(QStringLiteral("ShadingSceneCommentDialog"));
    setWindowTitle(tr("Comment"));
    auto* layout = new QVBoxLayout(this);
    barLayout->setSpacing(1);
    // The stretch stays the last item of the bar and pushes the buttons to the left;
    // RebuildViewpointBar inserts in front of it.
    barLayout->addStretch(1);
    layout->addLayout(barLayout);
    grid->setHorizontalHeaderLabels({tr("コメント"), tr("日時"), tr("ビューポイント")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    // The comment column takes what the date and viewpoint columns leave.
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->setSortingEnabled(true);
    grid->setWordWrap(false);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    layout->addWidget(grid, 1);

    auto* group = new QGroupBox(tr("BCF情報(コメント)"), this);
    auto* groupLayout = new QHBoxLayout(group);
    auto* form = new QFormLayout;
    textComment->setReadOnly(true);
    textComment->setMaximumHeight(70);
    form->addRow(textComment);
    form->addRow(tr("日時"), labelDate);
    form->addRow(tr("作成者"), labelAuthor);
    form->addRow(tr("GUID"), labelGuid);
    labelGuid->setTextInteractionFlags(Qt::TextSelectableByMouse);
    groupLayout->addLayout(form, 1);
    auto* imageLayout = new QVBoxLayout;
    image->setFixedSize(120, 90);
    image->setFrameShape(QFrame::Box);
    image->setAlignment(Qt::AlignCenter);
    imageLayout->addWidget(image);
    imageLayout->addWidget(buttonZoom);
    groupLayout->addLayout(imageLayout);
    layout->addWidget(group);
    setMinimumSize(420, 300);

    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) { ShowComment(row); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int row) { ActivateRow(row); });
    // The header emits this for mouse clicks but not for sortItems, so the default sorting in
    // SetScene does not count as the user's choice.
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { userSorted = true; });
    connect(barGroup, &QButtonGroup::idClicked, this, &ShadingSceneCommentDialog::ClickViewpoint);
    connect(buttonZoom, &QPushButton::clicked, this, [this] {
        const int row = grid->currentRow();
        const QTableWidgetItem* item = row >= 0 ? grid->item(row, 0) : nullptr;
        if (!item || !scene)
            return;
        if (const auto comment = scene->SceneComments().Find(item->data(CommentRole).toString())) {
            SceneCommentZoomDialog dialog(comment->Thumbnail(), this);
            dialog.exec();
        }
    });
}

void ShadingSceneCommentDialog::RebuildViewpointBar()
{
    // The loop runs over a copy of the list, so buttons can be removed from the group on the way.
    // Deleting a button also takes it out of the layout, leaving only the stretch.
    for (QAbstractButton* button : barGroup->buttons()) {
        barGroup->removeButton(button);
        delete button;
    }
    if (!scene)
        return;
    for (int i = 0; i < scene->Viewpoints.Count(); ++i) {
        auto* button = new QToolButton(this);
        button->setText(QString::number(i + 1));
        button->setCheckable(true);
        button->setChecked(i == scene->Viewpoints.CurrentIndex());
        // The button's id is the viewpoint's index from 0 while its text counts from 1: the button
        // "3" has id 2. ClickViewpoint and ActivateRow rely on this.
        barGroup->addButton(button, i);
        barLayout->insertWidget(i, button);
    }
}

void ShadingSceneCommentDialog::SetScene(const std::shared_ptr<Tarnic::Shading::Scene>& value)
{
    scene = value;
    setWindowTitle(scene ? tr("Comment \"%1\"").arg(scene->Name) : tr("Comment"));
    RebuildViewpointBar();
    // The header's current column and order, used again below once the user has chosen a sorting.
    // The choice therefore carries over from one scene to the next.
    const int sortColumn = grid->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder sortOrder = grid->horizontalHeader()->sortIndicatorOrder();
    // With sorting on, setting an item can move its row at once, and the remaining cells would
    // land in another comment's row. Sorting stays off until all rows are filled.
    grid->setSortingEnabled(false);
    grid->setRowCount(0);
    if (scene) {
        grid->setRowCount(scene->SceneComments().Count());
        int row = 0;
        for (const auto& comment : scene->SceneComments()) {
            auto* text = new QTableWidgetItem(comment->GetShadingScenePanelText(true));
            text->setData(CommentRole, comment->Guid);
            grid->setItem(row, 0, text);
            grid->setItem(row, 1, new DateItem(comment->Date));
            // A negative index means no viewpoint refers to the comment. The cell is then left
            // empty, which ActivateRow recognises.
            const int viewpoint = scene->Viewpoints.GetViewpointIndex(comment->Guid);
            grid->setItem(
                row, 2, new QTableWidgetItem(viewpoint >= 0 ? QString::number(viewpoint + 1) : QString()));
            ++row;
        }
    }
    grid->setSortingEnabled(true);
    // Newest first unless the user chose another order, which is kept.
    if (userSorted)
        grid->sortItems(sortColumn, sortOrder);
    else
        grid->sortItems(1, Qt::DescendingOrder);
    FitColumns();
    if (grid->rowCount() > 0)
        grid->selectRow(0);
    // Called directly because selecting row 0 gives no change signal if it is already current. An
    // empty grid passes -1, which clears the details.
    ShowComment(grid->rowCount() > 0 ? 0 : -1);
}

void ShadingSceneCommentDialog::FitColumns()
{
    // The date and viewpoint columns get fixed shares and the stretching comment column the rest:
    // a viewport of 600 gives 198 and 96, leaving 306. The lower bound of 100 keeps the columns
    // from vanishing in a very narrow grid.
    const int width = std::max(100, grid->viewport()->width());
    grid->setColumnWidth(1, width * 33 / 100);
    grid->setColumnWidth(2, width * 16 / 100);
}

void ShadingSceneCommentDialog::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitColumns();
}

// A negative row, a missing item or a GUID the scene does not find leaves the comment null, which
// empties each field and disables the zoom button.
void ShadingSceneCommentDialog::ShowComment(int row)
{
    std::shared_ptr<SceneComment> comment;
    if (scene && row >= 0 && grid->item(row, 0))
        comment = scene->SceneComments().Find(grid->item(row, 0)->data(CommentRole).toString());
    textComment->setPlainText(comment ? comment->Comment : QString());
    labelDate->setText(comment ? Scene::ToDisplayText(comment->Date) : QString());
    labelAuthor->setText(comment ? comment->Author : QString());
    labelGuid->setText(comment ? comment->Guid : QString());
    const bool hasImage = comment && !comment->Thumbnail().isNull();
    // Scaled to fit the fixed 120 by 90 label without distortion: a picture of 800 by 800 becomes
    // 90 by 90.
    image->setPixmap(hasImage ? QPixmap::fromImage(comment->Thumbnail().scaled(
                         image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation))
                              : QPixmap());
    buttonZoom->setEnabled(hasImage);
}

int ShadingSceneCommentDialog::ViewpointButtonCount() const
{
    return int(barGroup->buttons().size());
}

int ShadingSceneCommentDialog::CheckedViewpoint() const
{
    // The checked button's id is the viewpoint index; Qt returns -1 when no button is checked.
    return barGroup->checkedId();
}

void ShadingSceneCommentDialog::ClickViewpoint(int index)
{
    if (!scene || index < 0 || index >= scene->Viewpoints.Count())
        return;
    // A real click has already checked the button, so this matters for direct calls. Checking it
    // in code does not emit idClicked, so the method is not entered again.
    if (QAbstractButton* button = barGroup->button(index))
        button->setChecked(true);
    emit ViewpointSelectChanged(index);
}

void ShadingSceneCommentDialog::ActivateRow(int row)
{
    const QTableWidgetItem* item = grid->item(row, 2);
    bool ok = false;
    // Reads the number back from the cell text: "3" selects the button with id 2, while empty text
    // fails to convert. The button is only checked and focused; ViewpointSelectChanged is not
    // emitted.
    const int number = item ? item->text().toInt(&ok) : 0;
    // A comment without a viewpoint leaves the bar as it is.
    if (ok && number >= 1)
        if (QAbstractButton* button = barGroup->button(number - 1)) {
            button->setChecked(true);
            button->setFocus();
        }
}

void ShadingSceneCommentDialog::LoadPanelBounds(const QRect& view)
{
    if (!Host::IsInstalled())
        return;
    const Application::Parameters& parameters = Host::Current().Parameters();
    // Without stored values the window takes the view's width and sits at its lower edge. A view
    // of 800 by 600 at (100, 50) has its bottom at 649, which gives x 100, y 289, width 800 and
    // height 360. Sizes below the minimum are raised to it.
    const int width = parameters.GetInt32(KeyWidth, std::max(minimumWidth(), view.width()));
    const int height = parameters.GetInt32(KeyHeight, DesignedHeight);
    const int x = parameters.GetInt32(KeyX, view.left());
    const int y = parameters.GetInt32(KeyY, view.bottom() - height);
    setGeometry(x, y, std::max(width, minimumWidth()), std::max(height, minimumHeight()));
}

void ShadingSceneCommentDialog::SavePanelBounds()
{
    if (!Host::IsInstalled())
        return;
    Application::Parameters& parameters = Host::Current().Parameters();
    parameters.SetValue(KeyWidth, std::int32_t(width()));
    parameters.SetValue(KeyHeight, std::int32_t(height()));
    parameters.SetValue(KeyX, std::int32_t(x()));
    parameters.SetValue(KeyY, std::int32_t(y()));
}

void ShadingSceneCommentDialog::CloseByOwner()
{
    // Must be set before close(), which runs closeEvent before it returns; the flag keeps
    // ClosedByUser from being emitted.
    closingByOwner = true;
    close();
}

void ShadingSceneCommentDialog::closeEvent(QCloseEvent* event)
{
    // The bounds are stored for both kinds of closing; only the signal depends on who closed the
    // window.
    SavePanelBounds();
    QWidget::closeEvent(event);
    if (!closingByOwner)
        emit ClosedByUser();
}

} // namespace Tarnic::Shading
