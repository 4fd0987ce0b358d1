#pragma once

#include "scenes/ShadingSceneListDetail.h"
#include "scenes/panel/ShadingSceneDropDown.h"

class QListWidget;
class QListWidgetItem;

namespace Tarnic::Shading {

// Chooses and orders the lines under the thumbnails (thumbnail style) or the grid columns (list
// style) on a copy of the panel's list detail. At least one item always stays ticked.
class ShadingSceneListDetailDropDown : public ShadingSceneDropDown
{
    Q_OBJECT
public:
    ShadingSceneListDetailDropDown(
        const ShadingSceneListDetail& listDetail, bool thumbnailStyle, QWidget* parent = nullptr);

    // The copy with the shown order written back.
    ShadingSceneListDetail ListDetail() const;
    QListWidget* List() const { return list; }
    void MoveSelected(int step);

    // The keys each style can show, in built-in order.
    static const std::vector<Shading::ListDetail>& ThumbnailKeys();
    static const std::vector<Shading::ListDetail>& ListKeys();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ItemChanged(QListWidgetItem* item);

    ShadingSceneListDetail listDetail;
    bool thumbnailStyle;
    QListWidget* list;
    bool changing = false;
};

} // namespace Tarnic::Shading
