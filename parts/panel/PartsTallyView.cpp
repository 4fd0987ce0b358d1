/*
 * Shows the parts of one code counted by floor, in a table that ends with a total row. SetCode
 * groups the parts into rows, SortByColumn orders these and Fill writes the cells, so a table row
 * and its entry in rows share an index and the total row lies one past the end. The position items
 * of the floor rows stay empty: the delegate paints the part numbers in slots, and the mouse
 * handlers lay out the slots again to find the one under the pointer. A click on a number emits
 * PartClicked directly, while an ellipsis opens a popup with the remaining parts, which emits the
 * same signal.
 */
#include "parts/panel/PartsTallyView.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace Tarnic::Shading {

namespace {

constexpr int FloorColumn = 0;
constexpr int PositionColumn = 1;
constexpr int CountColumn = 2;
const QString TotalText = QStringLiteral("Total ");
const QString Ellipsis = QStringLiteral("...");

QFont boldFont(const QWidget& widget)
{
    QFont font = widget.font();
    font.setBold(true);
    return font;
}

// Draws the parts' numbers in their slots, and the total row as one cell.
class TallyDelegate : public QStyledItemDelegate
{
public:
    explicit TallyDelegate(PartsTallyView& view)
        : QStyledItemDelegate(&view)
        , view(view)
    { }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const PartsTallyRow* row = view.FloorRow(index.row());
        // No floor row means the total row. Its first cell spans the position column too and is
        // painted by hand; its count goes through the standard painting.
        if (!row) {
            if (index.column() == FloorColumn) {
                painter->fillRect(option.rect, view.palette().base());
                painter->drawText(
                    option.rect.adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, TotalText);
                return;
            }
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        if (index.column() != PositionColumn) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The painter is shared with the other cells, so the bold font must not outlast this one.
        painter->save();
        painter->fillRect(option.rect, option.palette.base());
        painter->setFont(boldFont(view));
        const PartsTallySlots cells
            = LayoutTallySlots(int(row->Items.size()), option.rect, view.SlotWidth(), view.LineHeight());
        for (size_t i = 0; i < cells.Slots.size(); ++i) {
            // An empty rectangle marks a part that got no place in the cell.
            if (cells.Slots[i].isEmpty())
                continue;
            // Slot i stands for part i, except that the ellipsis takes the place of the part at
            // its own index.
            const QString text = cells.IsEllipsis(int(i)) ? Ellipsis : row->Items[i]->ItemNumberShowName();
            painter->drawText(cells.Slots[i], Qt::AlignRight | Qt::AlignVCenter, text);
        }
        painter->restore();
    }

private:
    PartsTallyView& view;
};

} // namespace

PartsTallyView::PartsTallyView(QWidget* parent)
    : QTableWidget(0, 3, parent)
{
    setHorizontalHeaderLabels({QStringLiteral("フロア"), QStringLiteral("位置"), QStringLiteral("台数")});
    horizontalHeader()->setSectionResizeMode(PositionColumn, QHeaderView::Stretch);
    horizontalHeader()->setMinimumSectionSize(24);
    setColumnWidth(FloorColumn, fontMetrics().horizontalAdvance(QStringLiteral("Total ")) + 16);
    setColumnWidth(CountColumn, fontMetrics().horizontalAdvance(QStringLiteral("台数")) + 24);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(sortColumn, sortOrder);
    verticalHeader()->hide();
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setMouseTracking(true);
    setItemDelegate(new TallyDelegate(*this));
    // A click on a new column sorts it descending; a further click on the same column flips the
    // order.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        SortByColumn(column,
            column == sortColumn && sortOrder == Qt::DescendingOrder ? Qt::AscendingOrder
                                                                     : Qt::DescendingOrder);
    });
    // The position column stretches, so its width follows the other columns, and with it the
    // number of slots per line and the row heights.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { UpdateHeights(); });
}

// The rows hold pointers to the code's parts, not copies, so the outline has to stay alive until
// another code or null is set. The sorting chosen before is kept, and SortByColumn also fills the
// table.
void PartsTallyView::SetCode(const PartsOutlineCode* value)
{
    code = value;
    rows = code ? TallyByFloor(*code) : std::vector<PartsTallyRow>();
    SortByColumn(sortColumn, sortOrder);
}

void PartsTallyView::SortByColumn(int column, Qt::SortOrder order)
{
    sortColumn = column;
    sortOrder = order;
    horizontalHeader()->setSortIndicator(column, order);
    auto compare = [&](const PartsTallyRow& a, const PartsTallyRow& b) {
        if (column == CountColumn)
            return a.Items.size() < b.Items.size() ? -1 : a.Items.size() > b.Items.size() ? 1 : 0;
        // Position has no order of its own: all rows compare equal and the stable sort leaves them
        // as they are, though the indicator moves to this column.
        if (column == PositionColumn)
            return 0;
        // Without a FloorLevel callback both levels are -1 and the floor names decide.
        const int la = FloorLevel ? FloorLevel(a.FloorName) : -1;
        const int lb = FloorLevel ? FloorLevel(b.FloorName) : -1;
        if (la >= 0 && lb >= 0)
            return la < lb ? -1 : la > lb ? 1 : 0;
        return a.FloorName.compare(b.FloorName);
    };
    // Descending tests c > 0 instead of reversing the result, so equal rows keep their order in
    // both directions: counts 3, 5, 3 become 5, 3, 3 with the earlier 3 still first.
    std::stable_sort(rows.begin(), rows.end(), [&](const PartsTallyRow& a, const PartsTallyRow& b) {
        const int c = compare(a, b);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    Fill();
}

void PartsTallyView::Fill()
{
    // The span of the old total row would otherwise stay at its index and merge two cells of a
    // floor row once the row count changes.
    clearSpans();
    setRowCount(0);
    // Null leaves the table empty, even without a total row. A code without rows still gets a
    // total of 0.
    if (!code)
        return;
    setRowCount(int(rows.size()) + 1);
    int total = 0;
    for (int r = 0; r < int(rows.size()); ++r) {
        setItem(r, FloorColumn, new QTableWidgetItem(rows[size_t(r)].FloorName));
        setItem(r, PositionColumn, new QTableWidgetItem());
        auto* count = new QTableWidgetItem(QString::number(rows[size_t(r)].Items.size()));
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(r, CountColumn, count);
        total += int(rows[size_t(r)].Items.size());
    }
    // The total row always ends the grid.
    const int last = int(rows.size());
    setItem(last, FloorColumn, new QTableWidgetItem(TotalText));
    setItem(last, PositionColumn, new QTableWidgetItem(TotalText));
    auto* count = new QTableWidgetItem(QString::number(total));
    count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setItem(last, CountColumn, count);
    setSpan(last, FloorColumn, 1, 2);
    // The new rows start at the default height, so this has to run after they exist.
    UpdateHeights();
}

// Null for the total row and for the -1 that rowAt gives below the last row. The pointer goes into
// rows, so it holds only until the next sort or SetCode.
const PartsTallyRow* PartsTallyView::FloorRow(int tableRow) const
{
    return tableRow >= 0 && size_t(tableRow) < rows.size() ? &rows[size_t(tableRow)] : nullptr;
}

// All slots are as wide as five bold zeros, measured in the font the delegate paints with.
int PartsTallyView::SlotWidth() const
{
    return QFontMetrics(boldFont(*this)).horizontalAdvance(QStringLiteral("00000"));
}

int PartsTallyView::LineHeight() const
{
    return QFontMetrics(boldFont(*this)).height() + 4;
}

// The height depends on how many slots fit side by side in the current column width; the total row
// takes one line.
int PartsTallyView::Lines(int tableRow) const
{
    const PartsTallyRow* row = FloorRow(tableRow);
    if (!row)
        return 1;
    return TallyLines(int(row->Items.size()), TallySlotsPerLine(columnWidth(PositionColumn), SlotWidth()));
}

void PartsTallyView::UpdateHeights()
{
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, LineHeight() * Lines(r));
}

void PartsTallyView::resizeEvent(QResizeEvent* event)
{
    // The base class goes first so that the heights are worked out from the new column width.
    QTableWidget::resizeEvent(event);
    UpdateHeights();
}

// In viewport coordinates with scrolling included, the same ones the mouse events use.
QRect PartsTallyView::PositionCell(int tableRow) const
{
    return QRect(columnViewportPosition(PositionColumn), rowViewportPosition(tableRow),
        columnWidth(PositionColumn), rowHeight(tableRow));
}

PartsTallySlots PartsTallyView::Slots(int tableRow) const
{
    const PartsTallyRow* row = FloorRow(tableRow);
    if (!row)
        return {};
    return LayoutTallySlots(int(row->Items.size()), PositionCell(tableRow), SlotWidth(), LineHeight());
}

// Mouse tracking is on, so this also runs without a button held. The cursor is set on the
// viewport, the widget that lies under the pointer.
void PartsTallyView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const int row = rowAt(p.y());
    const bool overSlot = columnAt(p.x()) == PositionColumn && Slots(row).SlotAt(p) >= 0;
    viewport()->setCursor(overSlot ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QTableWidget::mouseMoveEvent(event);
}

void PartsTallyView::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const int row = rowAt(p.y());
    if (event->button() == Qt::LeftButton && columnAt(p.x()) == PositionColumn) {
        const int slot = Slots(row).SlotAt(p);
        if (slot >= 0) {
            // A click on a slot ends here; other clicks, also those between slots, go on to the
            // base class.
            ClickSlot(row, slot);
            return;
        }
    }
    QTableWidget::mousePressEvent(event);
}

void PartsTallyView::ClickSlot(int tableRow, int slot)
{
    const PartsTallyRow* row = FloorRow(tableRow);
    const PartsTallySlots cells = Slots(tableRow);
    // Checked again because the slot comes in as a bare number; an empty slot shows nothing to
    // click.
    if (!row || slot < 0 || slot >= int(cells.Slots.size()) || cells.Slots[size_t(slot)].isEmpty())
        return;
    if (cells.IsEllipsis(slot)) {
        ShowDropDown(tableRow, slot);
        return;
    }
    emit PartClicked(row->Items[size_t(slot)]);
}

// Relies on the checks in ClickSlot: row and slot are used here as given.
void PartsTallyView::ShowDropDown(int tableRow, int slot)
{
    const PartsTallyRow* row = FloorRow(tableRow);
    // Starts at the ellipsis slot itself, whose own part is hidden too: with ten parts and the
    // ellipsis at 7, the popup lists parts 7, 8 and 9.
    std::vector<const PartsOutlineItem*> rest(row->Items.begin() + slot, row->Items.end());
    auto* dropDown = new ShadingPartsPanelDropDown(rest, this);
    connect(dropDown, &ShadingPartsPanelDropDown::PartClicked, this, &PartsTallyView::PartClicked);
    const QRect cell = PositionCell(tableRow);
    dropDown->ShowAt(viewport()->mapToGlobal(cell.topRight()));
}

ShadingPartsPanelDropDown::ShadingPartsPanelDropDown(
    const std::vector<const PartsOutlineItem*>& items, QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , items(items)
{
    setObjectName(QStringLiteral("ShadingPartsPanelDropDown"));
    // Closing also destroys the popup, so ShowDropDown keeps no pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    for (int i = 0; i < int(items.size()); ++i) {
        // The link carries the part's index, which ActivateLink turns back into the part. The name
        // is escaped so that an angle bracket or ampersand in it is not read as markup, and it
        // goes in last so that a "%1" in it is not replaced.
        auto* link = new QLabel(
            QStringLiteral("<a href=\"%1\">%2</a>").arg(i).arg(LinkText(i).toHtmlEscaped()), this);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        connect(
            link, &QLabel::linkActivated, this, [this](const QString& href) { ActivateLink(href.toInt()); });
        layout->addWidget(link);
    }
}

QString ShadingPartsPanelDropDown::LinkText(int index) const
{
    return index >= 0 && index < int(items.size()) ? items[size_t(index)]->ItemNumberShowName() : QString();
}

void ShadingPartsPanelDropDown::ActivateLink(int index)
{
    if (index < 0 || index >= int(items.size()))
        return;
    // The part is fetched before closing. Deletion on close is deferred to the event loop, so the
    // signal can still be emitted, and receivers run with the popup already hidden.
    const PartsOutlineItem* item = items[size_t(index)];
    close();
    emit PartClicked(item);
}

void ShadingPartsPanelDropDown::ShowAt(const QPoint& topRight)
{
    // The size must be settled first, because the left edge is derived from the width.
    adjustSize();
    QRect bounds(QPoint(topRight.x() - width(), topRight.y()), size());
    const QScreen* screen = QGuiApplication::screenAt(topRight);
    // A point outside every screen falls back to the primary one.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // Right and bottom are pulled in first, left and top last, so a popup larger than the
        // screen keeps its top left corner visible. With top 1000, height 200 and a screen ending
        // at 1079, the bottom moves from 1199 to 1079 and the top to 880.
        bounds.moveRight(std::min(bounds.right(), area.right()));
        bounds.moveBottom(std::min(bounds.bottom(), area.bottom()));
        bounds.moveLeft(std::max(bounds.left(), area.left()));
        bounds.moveTop(std::max(bounds.top(), area.top()));
    }
    move(bounds.topLeft());
    show();
}

void ShadingPartsPanelDropDown::keyPressEvent(QKeyEvent* event)
{
    // These keys close the popup without choosing a part.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace Tarnic::Shading
