/*
 * Two dialogs ask for a movie's picture size and quality and remember the answers in the host's
 * parameters. The setting dialog offers the host's named sizes followed by a custom entry, and
 * picking that entry opens the size dialog through AskCustomSize. Stored values are read in the
 * constructors and written in accept, so a cancelled dialog saves nothing of its own. The sizes
 * they return have passed through BoundedMovieSize, so the export uses them unchanged.
 */
#include "movie/panel/SaveAVIDialogs.h"

#include "host/Host.h"
#include "host/ValueLists.h"
#include "movie/avi/MovieExport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Tarnic::Shading {

namespace {

const QString CustomKey = QStringLiteral("SaveAVICustomSizeDialog.");
const QString SettingKey = QStringLiteral("SaveAVISettingDialog.");

Application::Parameters* parameters()
{
    // Null without a host: the dialogs then start from their default values and save nothing.
    return Host::IsInstalled() ? &Host::Current().Parameters() : nullptr;
}

const Tools::ValueList* imageSizes()
{
    const Tools::ValueLists* lists = Host::IsInstalled() ? Host::Current().ValueLists() : nullptr;
    return lists ? lists->Find(QStringLiteral("AVIImageSize")) : nullptr;
}

QDialogButtonBox* okCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("SaveAVIDialogs", "キャンセル"));
    // accept is virtual, so OK reaches the dialog's own override, which saves before it closes.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace

SaveAVICustomSizeDialog::SaveAVICustomSizeDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("カスタムサイズ"));
    // In this class width and height are the spin boxes and hide the QWidget functions of those
    // names.
    width = new QSpinBox(this);
    height = new QSpinBox(this);
    for (QSpinBox* box : {width, height}) {
        box->setRange(16, 8192);
        // Steps of 2 keep an even value even, but an odd number can still be typed; CustomSize
        // rounds it up, 641 to 642.
        box->setSingleStep(2);
        box->installEventFilter(this);
    }
    auto* row = new QHBoxLayout;
    row->addWidget(width);
    row->addWidget(new QLabel(tr("Ｘ"), this));
    row->addWidget(height);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(okCancel(this));
    const Application::Parameters* p = parameters();
    SetCustomSize(QSize(p ? p->GetInt32(CustomKey + "CustomWidth", 640) : 640,
        p ? p->GetInt32(CustomKey + "CustomHeight", 480) : 480));
}

QSize SaveAVICustomSizeDialog::CustomSize() const
{
    return BoundedMovieSize(QSize(width->value(), height->value()));
}

void SaveAVICustomSizeDialog::SetCustomSize(QSize size)
{
    size = BoundedMovieSize(size);
    width->setValue(size.width());
    height->setValue(size.height());
}

void SaveAVICustomSizeDialog::accept()
{
    const QSize size = CustomSize();
    if (Application::Parameters* p = parameters()) {
        p->SetValue(CustomKey + "CustomWidth", size.width());
        p->SetValue(CustomKey + "CustomHeight", size.height());
    }
    QDialog::accept();
}

bool SaveAVICustomSizeDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter moves on from the width; on the height it confirms.
    if (watched == width && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            height->setFocus();
            height->selectAll();
            // Consumed here, since Enter would otherwise reach the dialog and press its default
            // button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

SaveAVISettingDialog::SaveAVISettingDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("ムービーの保存"));
    comboSize = new QComboBox(this);
    if (const Tools::ValueList* list = imageSizes())
        comboSize->addItems(list->Names());
    // Has to stay the last entry: SizeIndex, SetSizeIndex and SizeChosen recognise it by its
    // position, count - 1.
    comboSize->addItem(tr("Custom"));
    auto* sizeGroup = new QGroupBox(tr("動画サイズ"), this);
    (new QVBoxLayout(sizeGroup))->addWidget(comboSize);
    auto* qualityGroup = new QGroupBox(tr("画質"), this);
    auto* qualityRow = new QHBoxLayout(qualityGroup);
    const QString names[] = {tr("低"), tr("中"), tr("高")};
    for (int i = 0; i < 3; ++i) {
        // The shared parent makes the radio buttons exclusive, so checking one clears the others.
        quality[i] = new QRadioButton(names[i], qualityGroup);
        qualityRow->addWidget(quality[i]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sizeGroup);
    layout->addWidget(qualityGroup);
    layout->addWidget(okCancel(this));

    AskCustomSize = [this](QSize current) -> std::optional<QSize> {
        SaveAVICustomSizeDialog dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.CustomSize();
    };
    const Application::Parameters* p = parameters();
    SetQualityIndex(p ? p->GetInt32(SettingKey + "Quality", 0) : 0);
    SetCustomSize(QSize(p ? p->GetInt32(SettingKey + "CustomSize.Width", 640) : 640,
        p ? p->GetInt32(SettingKey + "CustomSize.Height", 480) : 480));
    SetSizeIndex(p ? p->GetInt32(SettingKey + "Size.Index", 0) : 0);
    // activated fires only for a choice made by the user, so setCurrentIndex calls in the code do
    // not open the custom size dialog.
    connect(comboSize, &QComboBox::activated, this, &SaveAVISettingDialog::SizeChosen);
}

int SaveAVISettingDialog::QualityIndex() const
{
    for (int i = 0; i < 3; ++i)
        if (quality[i]->isChecked())
            return i;
    return 0;
}

void SaveAVISettingDialog::SetQualityIndex(int index)
{
    // A stored value outside the range is pulled in: 7 selects 2 and -1 selects 0.
    quality[std::clamp(index, 0, 2)]->setChecked(true);
}

int SaveAVISettingDialog::SizeIndex() const
{
    const int index = comboSize->currentIndex();
    // With 4 named sizes the count is 5: indexes 0 to 3 are named sizes, while index 4 and no
    // selection (-1) both mean custom.
    return index == comboSize->count() - 1 ? -1 : index;
}

void SaveAVISettingDialog::SetSizeIndex(int index)
{
    // The last entry is "Custom"; the custom size shows as the list's empty text.
    comboSize->setCurrentIndex(index >= 0 && index < comboSize->count() - 1 ? index : -1);
    // Kept so that SizeChosen can return to it when the custom size dialog is cancelled.
    previousIndex = comboSize->currentIndex();
}

void SaveAVISettingDialog::SetCustomSize(QSize size)
{
    customSize = BoundedMovieSize(size);
    UpdateCustomText();
}

void SaveAVISettingDialog::UpdateCustomText()
{
    // A placeholder appears only at index -1, so updating it does not disturb a named size on
    // display.
    comboSize->setPlaceholderText(QStringLiteral("%1×%2 (").arg(customSize.width()).arg(customSize.height())
        + tr("Custom") + QStringLiteral("）"));
}

QSize SaveAVISettingDialog::PictureSize() const
{
    const int index = SizeIndex();
    const Tools::ValueList* list = imageSizes();
    double w = 0, h = 0;
    // Values are checked and clamped before the cast, because converting a double outside the
    // range of int is undefined. A name without a usable pair of numbers falls back to the custom
    // size.
    if (index >= 0 && list && list->TryGetNumberPair(list->NameAt(index), w, h) && std::isfinite(w)
        && std::isfinite(h))
        return BoundedMovieSize(QSize(int(std::clamp(w, 0.0, 1.0e5)), int(std::clamp(h, 0.0, 1.0e5))));
    return customSize;
}

void SaveAVISettingDialog::SizeChosen(int index)
{
    if (index != comboSize->count() - 1) {
        previousIndex = index;
        return;
    }
    const std::optional<QSize> size = AskCustomSize ? AskCustomSize(customSize) : std::nullopt;
    if (!size) {
        comboSize->setCurrentIndex(previousIndex);
        return;
    }
    SetCustomSize(*size);
    // The index goes to -1 instead of staying on the last entry, so the placeholder with the new
    // size is shown.
    comboSize->setCurrentIndex(-1);
    previousIndex = -1;
}

void SaveAVISettingDialog::accept()
{
    if (Application::Parameters* p = parameters()) {
        p->SetValue(SettingKey + "Quality", QualityIndex());
        p->SetValue(SettingKey + "CustomSize.Width", customSize.width());
        p->SetValue(SettingKey + "CustomSize.Height", customSize.height());
        // Custom is stored as -1, which SetSizeIndex turns back into custom the next time.
        p->SetValue(SettingKey + "Size.Index", SizeIndex());
    }
    QDialog::accept();
}

} // namespace Tarnic::Shading
