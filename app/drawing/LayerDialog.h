#pragma once

#include <QDialog>

class QTableWidget;

namespace Tarnic::Shading {
class CutPlane;
}

namespace Tarnic::Drawing {

class Document;

// The layers of the drawing and of its external references: shown or hidden, CG colour and
// opacity; or, for one section plane, which layers it cuts. Changes apply on OK.
class LayerDialog : public QDialog
{
    Q_OBJECT
public:
    // cutPlane null: the view's layer settings.
    LayerDialog(Document& document, Shading::CutPlane* cutPlane, QWidget* parent = nullptr);
    int RowCount() const;

private:
    void Apply();

    Document& document;
    Shading::CutPlane* cutPlane;
    QTableWidget* table;
};

} // namespace Tarnic::Drawing
