#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;

namespace Tarnic::Shading {

// Asks for a tab name: trimmed, not empty and not one of the given names.
class ShadingSceneAddTabDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ShadingSceneAddTabDialog(const QStringList& tabNames, QWidget* parent = nullptr);

    QString TabName() const;
    void SetTabName(const QString& value);
    // Empty when the name may be used; else the message shown.
    QString Check() const;
    QLineEdit* TextBox() const { return textBox; }

    void accept() override;

private:
    QStringList tabNames;
    QLineEdit* textBox;
};

// The tab that selected scenes move to.
class ShadingSceneMoveTabDialog : public QDialog
{
    Q_OBJECT
public:
    ShadingSceneMoveTabDialog(
        const QStringList& tabNames, const QString& currentTab, QWidget* parent = nullptr);

    QString TabName() const;
    QComboBox* ComboBox() const { return comboBox; }

private:
    QComboBox* comboBox;
};

} // namespace Tarnic::Shading
