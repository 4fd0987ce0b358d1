#pragma once

#include <QDialog>

#include <utility>
#include <vector>

class QTableWidget;

namespace Tarnic::Shading {

// The window "プロパティ": the read-only properties of the entity the view's menu asked for. It
// closes on Enter or Escape and keeps its bounds under "ShadingPropertyForm.".
class ShadingPropertyForm : public QDialog
{
    Q_OBJECT
public:
    explicit ShadingPropertyForm(QWidget* owner);
    void SetProperties(const std::vector<std::pair<QString, QString>>& properties);
    int RowCount() const;
    QString Text(int row, int column) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    QTableWidget* table;
};

} // namespace Tarnic::Shading
