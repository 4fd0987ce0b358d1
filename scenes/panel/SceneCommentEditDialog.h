#pragma once

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <memory>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace Tarnic::Shading {

class SceneComment;

// The capture size choice ("SceneCaptureSizeType" 0, 1, 2): closes as soon as one is chosen.
class DropDownSceneCommentCaptureSize
{
public:
    static QStringList Texts();
    // The chosen value; the current one when nothing was chosen.
    static int Choose(QWidget* anchor, int current);
};

// Edits one comment: text, date, author, the viewpoint it belongs to and its captured image.
class SceneCommentEditDialog : public QDialog
{
    Q_OBJECT
public:
    SceneCommentEditDialog(
        bool addMode, const QStringList& authors, int viewpointCount, QWidget* parent = nullptr);

    void SetSceneComment(const std::shared_ptr<SceneComment>& comment);
    // Text, date and author written back into the comment given.
    std::shared_ptr<SceneComment> GetSceneComment() const;
    // 1-based; 0 for none. Preselected on showing, the choice after OK.
    int ViewpointIndexValue() const { return viewpointIndexValue; }
    void SetViewpointIndexValue(int value);
    // Replaces the comment's image.
    void UpdateThumnail(const QImage& image);
    void DeleteThumnail();
    bool UpdateCommentThumnail() const { return updateCommentThumnail; }
    // Stores a capture size in "SceneCaptureSizeType".
    static void SetCaptureSizeType(int value);

    QPlainTextEdit* TextBox() const { return textComment; }
    QComboBox* ViewpointBox() const { return comboViewpoint; }
    QComboBox* AuthorBox() const { return comboAuthor; }
    QPushButton* DeleteButton() const { return buttonDelete; }

    void accept() override;

signals:
    void UpdateThumnailButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowImage();

    std::shared_ptr<SceneComment> comment;
    int viewpointIndexValue = 0;
    bool updateCommentThumnail = false;
    QPlainTextEdit* textComment;
    QDateTimeEdit* dateTime;
    QComboBox* comboAuthor;
    QComboBox* comboViewpoint;
    QLabel* image;
    QPushButton* buttonUpdate;
    QPushButton* buttonDelete;
    QToolButton* buttonCaptureSize;
};

} // namespace Tarnic::Shading
