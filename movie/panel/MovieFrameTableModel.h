#pragma once

#include <QAbstractTableModel>

#include <functional>

namespace Tarnic::Shading {

class MovieScene;
class Scenes;

// The frame grid's rows: one per frame of the movie shown, with the value rules of the grid's
// editable cells. The movie and scenes are not owned.
class MovieFrameTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Columns
    {
        ColIdxFrame = 0, // hidden
        ColIdxName,
        ColIdxX,
        ColIdxY,
        ColIdxZ,
        ColIdxAzimuth,
        ColIdxElevAngle,
        ColIdxScene,
        ColIdxSpeed,
        ColIdxFiller,
        ColumnCount
    };

    explicit MovieFrameTableModel(QObject* parent = nullptr);

    void SetMovie(MovieScene* movie, const Tarnic::Shading::Scenes* scenes);
    MovieScene* Movie() const { return movie; }
    void SetScenes(const Tarnic::Shading::Scenes* value);
    const Tarnic::Shading::Scenes* Scenes() const { return scenes; }
    // The rows again from the movie (after frames were added, removed or moved).
    void Reset();
    void RefreshRow(int row);
    void RefreshSceneColumn();

    // "{tab} {scene}[{viewpoint + 1}]" for a reference that resolves, nothing for one that does
    // not, "Unset" (row 0) or "Same as above" without a reference.
    QString GetSceneText(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Takes the typed text; false (frame unchanged) when it is not a number.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Rows are dragged by their frame's row number; a drop asks for the move and takes nothing
    // itself, so the grid never removes the dragged row.
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
        const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
        const QModelIndex& parent) override;

    // A frame was edited through a cell.
    std::function<void(int row)> FrameEdited;
    // A row was dropped before row to (the row count: after the last), counted before the move.
    std::function<void(int from, int to)> MoveRequested;

private:
    MovieScene* movie = nullptr;
    const Tarnic::Shading::Scenes* scenes = nullptr;
};

} // namespace Tarnic::Shading
