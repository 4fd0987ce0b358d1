/*
 * Shows the layers of a drawing and its external references in a table, in one of two modes chosen
 * by whether a cut plane is given. Without one, the rows edit visibility, colour and opacity; with
 * one, they choose which layers the plane cuts. The constructor fills the table, the widgets hold
 * the pending edits, and Apply reads them back when OK is pressed, so Cancel discards them.
 */
#include "LayerDialog.h"

#include "DrawingDocument.h"
#include "measure/CutPlane.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Tarnic::Drawing {

namespace {

// Column indices, in the order of the header labels. The first two exist in both modes; Color and
// Opacity only without a cut plane.
enum Column
{
    Shown,
    Name,
    Color,
    Opacity
};

// The "argb" property is the stored colour that Apply reads; the style sheet only displays it.
// Alpha is masked off and the rest padded to six digits, so 0xFF0000FF gives #0000ff rather than
// #ff.
void paintSwatch(QPushButton* button, uint32_t argb)
{
    button->setProperty("argb", argb);
    button->setStyleSheet(
        QStringLiteral("background-color: #%1;").arg(argb & 0xFFFFFF, 6, 16, QLatin1Char('0')));
}

} // namespace

LayerDialog::LayerDialog(Document& document, Shading::CutPlane* cutPlane, QWidget* parent)
    : QDialog(parent)
    , document(document)
    , cutPlane(cutPlane)
    , table(new QTableWidget(this))
{
    setWindowTitle(cutPlane ? tr("断面のレイヤー") : tr("レイヤー設定"));
    table->setColumnCount(cutPlane ? 2 : 4);
    table->setHorizontalHeaderLabels(cutPlane
            ? QStringList{tr("切断"), tr("レイヤー")}
            : QStringList{tr("表示"), tr("レイヤー"), tr("色"), tr("不透明度")});
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    // ID 0 stands for the drawing's own layers. It is stored with each row, because layer IDs are
    // looked up per model.
    std::vector<std::pair<uint32_t, const DrawingModel*>> models{{0, &document.Content()}};
    for (const ExternalReference& x : document.ExternalReferences())
        models.emplace_back(x.ID, &x.Content);
    for (const auto& [externalID, model] : models)
        for (const Layer& layer : model->Layers) {
            const int row = table->rowCount();
            table->insertRow(row);
            auto* check = new QTableWidgetItem;
            const bool on = cutPlane ? cutPlane->Cut(externalID, layer.ID) : layer.Opacity > 0;
            check->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            check->setData(Qt::UserRole, externalID);
            check->setData(Qt::UserRole + 1, layer.ID);
            table->setItem(row, Shown, check);
            auto* name = new QTableWidgetItem(
                externalID ? QStringLiteral("[%1] %2").arg(externalID).arg(layer.Name) : layer.Name);
            // Apply does not read names, so they are not editable.
            name->setFlags(name->flags() & ~Qt::ItemIsEditable);
            table->setItem(row, Name, name);
            if (cutPlane)
                continue;
            auto* color = new QPushButton(table);
            paintSwatch(color, layer.CGColor);
            connect(color, &QPushButton::clicked, this, [this, color] {
                const QColor chosen = QColorDialog::getColor(
                    QColor::fromRgba(color->property("argb").toUInt()), this, tr("色"));
                // Cancelling the colour dialog returns an invalid colour, and the swatch keeps its
                // old one.
                if (chosen.isValid())
                    paintSwatch(color, chosen.rgba());
            });
            table->setCellWidget(row, Color, color);
            auto* opacity = new QSpinBox(table);
            // Zero is reserved for hidden layers, so the range starts at 1. A layer with opacity 0
            // opens unchecked with 100 here, the value it gets if it is checked.
            opacity->setRange(1, 100);
            opacity->setValue(layer.Opacity > 0 ? layer.Opacity : 100);
            table->setCellWidget(row, Opacity, opacity);
        }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(buttons);
    resize(cutPlane ? 320 : 480, 420);
}

int LayerDialog::RowCount() const
{
    return table->rowCount();
}

void LayerDialog::Apply()
{
    // Collects the unchecked layers, grouped by external ID; with every row checked it stays
    // empty.
    Shading::UInt32CollectionDictionary spared;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* check = table->item(row, Shown);
        const uint32_t externalID = check->data(Qt::UserRole).toUInt();
        const uint32_t layerID = check->data(Qt::UserRole + 1).toUInt();
        const bool on = check->checkState() == Qt::Checked;
        if (cutPlane) {
            if (!on)
                spared[externalID].insert(layerID);
            continue;
        }
        Layer layer;
        layer.ID = layerID;
        layer.CGColor = qobject_cast<QPushButton*>(table->cellWidget(row, Color))->property("argb").toUInt();
        // An unchecked row is stored as opacity 0 whatever the spin box says, matching how the
        // constructor derives the check state.
        layer.Opacity
            = on ? int16_t(qobject_cast<QSpinBox*>(table->cellWidget(row, Opacity))->value()) : int16_t(0);
        document.UpdateLayer(externalID, layer);
    }
    // Set once after the loop, so the plane receives the complete mask, even an empty one.
    if (cutPlane)
        cutPlane->SetLayerMask(spared);
}

} // namespace Tarnic::Drawing
