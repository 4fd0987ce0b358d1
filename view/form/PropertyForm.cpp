/*
 * Shows name and value pairs in a two-column table and remembers where the window stood. The
 * constructor builds the table and reads the bounds from the host's settings, done writes them
 * back, and both leave the settings alone when no host is installed. SetProperties replaces the
 * rows, which live only in the table, so RowCount and Text read them back from there.
 */
#include "PropertyForm.h"

#include "host/Host.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Tarnic::Shading {

namespace {
const QString Prefix = QStringLiteral("ShadingPropertyForm.");
}

ShadingPropertyForm::ShadingPropertyForm(QWidget* owner)
    : QDialog(owner)
    , table(new QTableWidget(0, 2, this))
{
    setWindowTitle(tr("プロパティ"));
    setAttribute(Qt::WA_DeleteOnClose);
    table->setHorizontalHeaderLabels({tr("項目"), tr("値")});
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table);
    QRect bounds(0, 0, 320, 400);
    if (Host::IsInstalled()) {
        // Each value falls back separately: with nothing stored and an owner at 200, 100 the
        // window opens at 240, 140, sized 320 by 400.
        const auto& store = Host::Current().Parameters();
        bounds = QRect(store.GetInt32(Prefix + "X", owner ? owner->x() + 40 : 0),
            store.GetInt32(Prefix + "Y", owner ? owner->y() + 40 : 0), store.GetInt32(Prefix + "Width", 320),
            store.GetInt32(Prefix + "Height", 400));
    }
    setGeometry(bounds);
}

void ShadingPropertyForm::SetProperties(const std::vector<std::pair<QString, QString>>& properties)
{
    // Drops the rows left over from a longer list, so an empty list clears the table. The table
    // owns its items and deletes those setItem replaces.
    table->setRowCount(int(properties.size()));
    for (int row = 0; row < int(properties.size()); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(properties[size_t(row)].first));
        table->setItem(row, 1, new QTableWidgetItem(properties[size_t(row)].second));
    }
}

int ShadingPropertyForm::RowCount() const
{
    return table->rowCount();
}

QString ShadingPropertyForm::Text(int row, int column) const
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

void ShadingPropertyForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Closing a visible dialog arrives here through QDialog's reject, so the bounds are stored for
// Enter and Escape alike. geometry() leaves out the window frame as setGeometry does, so the
// window does not creep between openings.
void ShadingPropertyForm::done(int result)
{
    if (Host::IsInstalled()) {
        auto& store = Host::Current().Parameters();
        store.SetValue(Prefix + "X", geometry().x());
        store.SetValue(Prefix + "Y", geometry().y());
        store.SetValue(Prefix + "Width", geometry().width());
        store.SetValue(Prefix + "Height", geometry().height());
    }
    QDialog::done(result);
}

} // namespace Tarnic::Shading
