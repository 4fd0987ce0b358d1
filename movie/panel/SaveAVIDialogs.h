#pragma once

#include <QDialog>
#include <QSize>

#include <functional>
#include <optional>

class QComboBox;
class QRadioButton;
class QSpinBox;

namespace Tarnic::Shading {

// The picture size of an export typed by the user; kept under "SaveAVICustomSizeDialog.".
class SaveAVICustomSizeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SaveAVICustomSizeDialog(QWidget* parent = nullptr);
    // Within 16 .. 8192 and even.
    QSize CustomSize() const;
    void SetCustomSize(QSize size);
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSpinBox* width = nullptr;
    QSpinBox* height = nullptr;
};

// Size and quality of an export; kept under "SaveAVISettingDialog.".
class SaveAVISettingDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SaveAVISettingDialog(QWidget* parent = nullptr);

    // 0 low, 1 middle, 2 high.
    int QualityIndex() const;
    void SetQualityIndex(int index);
    // The chosen list entry, or -1 for the custom size.
    int SizeIndex() const;
    void SetSizeIndex(int index);
    QSize CustomSize() const { return customSize; }
    void SetCustomSize(QSize size);
    // The list entry's size, or the custom size.
    QSize PictureSize() const;
    QComboBox* SizeList() const { return comboSize; }
    void accept() override;

    // Asks for the custom size; the default shows the custom size dialog. Empty when cancelled.
    std::function<std::optional<QSize>(QSize current)> AskCustomSize;

private:
    void SizeChosen(int index);
    void UpdateCustomText();

    QComboBox* comboSize = nullptr;
    QRadioButton* quality[3] = {};
    QSize customSize{640, 480};
    int previousIndex = 0;
    bool choosing = false;
};

} // namespace Tarnic::Shading
