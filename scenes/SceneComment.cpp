/*
 * Implements a single comment and the ordered list that holds comments by shared pointer.
 * Insert(), which Add() also uses, keeps out null pointers and repeated GUIDs, and the other list
 * methods dereference entries relying on that. Guid is a public field, so changing it after
 * insertion is not checked. Status and image changes made through a list reach every other list
 * sharing the comment objects.
 */
#include "scenes/SceneComment.h"

#include "host/Guid.h"
#include "host/Host.h"
#include "host/ValueLists.h"

#include <QFileInfo>

#include <algorithm>

namespace Tarnic::Shading {

QString SceneComment::TopicTypeName(TopicTypes type)
{
    switch (type) {
    case TopicTypes::Unknown:
        return QStringLiteral("Unknown");
    case TopicTypes::Error:
        return QStringLiteral("Error");
    case TopicTypes::Warning:
        return QStringLiteral("Warning");
    case TopicTypes::Info:
        return QStringLiteral("Info");
    }
    // Reached only by a number outside the enumeration.
    return {};
}

QString SceneComment::TopicTypeDisplayText(TopicTypes type)
{
    return TopicTypeDisplayText(type, Host::IsInstalled() ? Host::Current().ValueLists() : nullptr);
}

QString SceneComment::TopicTypeDisplayText(TopicTypes type, const Tools::ValueLists* valueLists)
{
    // The type name is both the value looked up in the list and the fallback text when there is no
    // list.
    const Tools::ValueList* list = valueLists ? (*valueLists)[QStringLiteral("BCFStatus")] : nullptr;
    return list ? list->NameOfValue(TopicTypeName(type)) : TopicTypeName(type);
}

SceneComment::SceneComment()
    : Guid(Tools::Guid::NewGuid())
    , Date(QDateTime::currentDateTime())
{ }

std::shared_ptr<SceneComment> SceneComment::Clone() const
{
    // The GUID is copied too, so a list holding the original refuses the clone.
    auto copy = std::make_shared<SceneComment>(*this);
    // The copy constructor only shares the pixels; copy() duplicates them.
    copy->thumbnail = thumbnail.copy();
    return copy;
}

bool SceneComment::Equals(const SceneComment& source) const
{
    return Tools::Guid::Equals(Guid, source.Guid) && Comment == source.Comment && Date == source.Date
        && Author == source.Author && TopicStatus == source.TopicStatus && TopicType == source.TopicType;
}

void SceneComment::SetStatus(const QString& status, TopicTypes type)
{
    TopicStatus = status;
    TopicType = type;
}

QString SceneComment::GetShadingScenePanelText(bool crlfToSpace) const
{
    QString text = Comment;
    if (crlfToSpace) {
        // The pair goes first so that "a\r\nb" becomes "a b" with one space, not two.
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    QString parts = Date.toString(QStringLiteral("MM/dd"));
    if (!Author.isEmpty())
        parts += QLatin1Char(' ') + Author;
    // "Fixed" with date 03/05 and author "QA" gives "Fixed(03/05 QA)", or "Fixed(03/05)" without
    // an author. Both texts go into one arg() call so that a "%2" typed in the comment is not
    // taken as a placeholder.
    return QStringLiteral("%1(%2)").arg(text, parts);
}

void SceneComments::Add(const CommentPtr& comment)
{
    Insert(Count(), comment);
}

void SceneComments::Insert(int index, const CommentPtr& comment)
{
    if (!comment || Contains(comment->Guid))
        return;
    // With three comments, index -1 inserts at the front and 9 at the end. RemoveAt() instead
    // ignores an index out of range.
    index = std::clamp(index, 0, Count());
    comments.insert(comments.begin() + index, comment);
}

void SceneComments::RemoveAt(int index)
{
    if (index >= 0 && index < Count())
        comments.erase(comments.begin() + index);
}

SceneComments::CommentPtr SceneComments::Find(const QString& guid) const
{
    for (const auto& comment : comments) {
        if (Tools::Guid::Equals(comment->Guid, guid))
            return comment;
    }
    return nullptr;
}

bool SceneComments::Equals(const SceneComments& source) const
{
    // Given both end iterators, std::equal also compares the lengths. Order counts: the same
    // comments in another order are unequal.
    return std::equal(comments.begin(), comments.end(), source.comments.begin(), source.comments.end(),
        [](const CommentPtr& a, const CommentPtr& b) { return a->Equals(*b); });
}

bool SceneComments::HasCaptureImages() const
{
    return std::any_of(
        comments.begin(), comments.end(), [](const CommentPtr& c) { return !c->Thumbnail().isNull(); });
}

bool SceneComments::SetCaptureImage(const QString& imageFile)
{
    if (imageFile.isEmpty() || !QFileInfo::exists(imageFile))
        return false;
    // With no comments the file is not decoded, so any existing file succeeds here.
    if (comments.empty())
        return true;
    // All images are loaded before the first is assigned, so a failed load leaves every thumbnail
    // as it was. Loading once per comment keeps their pixel data separate.
    std::vector<QImage> images;
    images.reserve(comments.size());
    for (std::size_t i = 0; i < comments.size(); ++i) {
        QImage image(imageFile);
        if (image.isNull())
            return false; // nothing changes; the loaded copies go with `images`
        images.push_back(std::move(image));
    }
    for (std::size_t i = 0; i < comments.size(); ++i)
        comments[i]->SetThumbnail(images[i]);
    return true;
}

void SceneComments::SortByDate(bool newToOld)
{
    // Records the last requested direction only. Insert() does not consult it, so comments added
    // later stay where they were put until the next sort.
    isNewToOld = newToOld;
    std::stable_sort(comments.begin(), comments.end(), [newToOld](const CommentPtr& a, const CommentPtr& b) {
        return newToOld ? b->Date < a->Date : a->Date < b->Date;
    });
}

void SceneComments::SetAllStatus(const QString& status, SceneComment::TopicTypes type)
{
    const QString value = status.isEmpty() ? QStringLiteral(" ") : status;
    for (const auto& comment : comments)
        comment->SetStatus(value, type);
}

} // namespace Tarnic::Shading
