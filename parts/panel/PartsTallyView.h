#pragma once

#include "parts/PartsTally.h"

#include <QTableWidget>

#include <functional>
#include <vector>

namespace Tarnic::Shading {

// The tally grid "フロア", "位置", "台数": one row per floor with the parts' numbers in slots of the
// position cell, and a total row. A click on a number selects that part; a click on "..." opens
// the list of the parts it stands for.
class PartsTallyView : public QTableWidget
{
    Q_OBJECT
public:
    explicit PartsTallyView(QWidget* parent = nullptr);

    // Null clears the grid.
    void SetCode(const PartsOutlineCode* code);
    const PartsOutlineCode* Code() const { return code; }
    // The level index of a floor (-1: not found, compared by name then).
    std::function<int(const QString&)> FloorLevel;

    // Floor rows shown (the total row not counted) and what a row holds.
    int FloorRowCount() const { return int(rows.size()); }
    const PartsTallyRow* FloorRow(int tableRow) const;
    int SlotWidth() const;
    int LineHeight() const;
    int Lines(int tableRow) const;
    // The slots of the row's position cell as they are drawn.
    PartsTallySlots Slots(int tableRow) const;
    // Acts as a click on that slot of that row.
    void ClickSlot(int tableRow, int slot);
    void SortByColumn(int column, Qt::SortOrder order);

signals:
    void PartClicked(const PartsOutlineItem* item);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Fill();
    void UpdateHeights();
    QRect PositionCell(int tableRow) const;
    void ShowDropDown(int tableRow, int slot);

    const PartsOutlineCode* code = nullptr;
    std::vector<PartsTallyRow> rows; // in display order
    int sortColumn = 0;
    Qt::SortOrder sortOrder = Qt::DescendingOrder;
};

// The list of the parts a "..." slot stands for, opened at the cell's top-right corner.
class ShadingPartsPanelDropDown : public QFrame
{
    Q_OBJECT
public:
    ShadingPartsPanelDropDown(const std::vector<const PartsOutlineItem*>& items, QWidget* parent);
    // Shown with its top-right corner at the point, kept within the screen's working area.
    void ShowAt(const QPoint& topRight);
    int LinkCount() const { return int(items.size()); }
    QString LinkText(int index) const;
    void ActivateLink(int index);

signals:
    void PartClicked(const PartsOutlineItem* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<const PartsOutlineItem*> items;
};

} // namespace Tarnic::Shading
