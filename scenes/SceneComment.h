#pragma once

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Tarnic::Tools {
class ValueLists;
}

namespace Tarnic::Shading {

// One dated comment of a scene (a BCF topic comment). Shared between a scene
// and its copies, so an edit shows in every copy.
class SceneComment
{
public:
    // Value names are also the texts BCF carries.
    enum class TopicTypes : std::int32_t
    {
        Unknown = 0,
        Error = 1,
        Warning = 2,
        Info = 3
    };

    // Hash and equality by number, for sets of topic types.
    struct TopicTypesComparer
    {
        std::size_t operator()(TopicTypes type) const { return std::size_t(std::int32_t(type)); }
        bool operator()(TopicTypes a, TopicTypes b) const { return a == b; }
    };

    static constexpr TopicTypes AllTopicTypes[]
        = {TopicTypes::Unknown, TopicTypes::Error, TopicTypes::Warning, TopicTypes::Info};
    static constexpr QSize ThumbnailSize{800, 600};

    // "Unknown", "Error", "Warning", "Info"; empty for a value outside the enumeration.
    static QString TopicTypeName(TopicTypes type);
    // The text shown for a type: its entry in the host value list "BCFStatus",
    // or the type name where there is no such list (the host's lists unless given).
    static QString TopicTypeDisplayText(TopicTypes type);
    static QString TopicTypeDisplayText(TopicTypes type, const Tools::ValueLists* valueLists);

    SceneComment();

    const QImage& Thumbnail() const { return thumbnail; }
    void SetThumbnail(const QImage& image) { thumbnail = image; }

    QString Guid;
    QString Comment; // lines separated by CR LF
    QDateTime Date; // Scene::GetMinimumDateTime() stands for no date
    QString Author;
    QString TopicStatus = QStringLiteral("Correction");
    TopicTypes TopicType = TopicTypes::Unknown;

    // A copy with its own image.
    std::shared_ptr<SceneComment> Clone() const;
    // Everything but the image.
    bool Equals(const SceneComment& source) const;
    void SetStatus(const QString& status, TopicTypes type);
    // "text(MM/dd author)", the one-line form in the scene lists and reports.
    QString GetShadingScenePanelText(bool crlfToSpace = true) const;

private:
    QImage thumbnail;
};

// The comments of one scene in order; GUIDs are unique ignoring case.
class SceneComments
{
public:
    using CommentPtr = std::shared_ptr<SceneComment>;

    int Count() const { return int(comments.size()); }
    bool IsEmpty() const { return comments.empty(); }
    const CommentPtr& operator[](int index) const { return comments[std::size_t(index)]; }
    auto begin() const { return comments.cbegin(); }
    auto end() const { return comments.cend(); }

    // Both ignore a null comment and one whose GUID is already listed.
    void Add(const CommentPtr& comment);
    void Insert(int index, const CommentPtr& comment);
    void RemoveAt(int index);
    void Clear() { comments.clear(); }

    CommentPtr Find(const QString& guid) const;
    bool Contains(const QString& guid) const { return Find(guid) != nullptr; }
    bool Equals(const SceneComments& source) const;
    // A new list holding the same comment objects.
    std::unique_ptr<SceneComments> Clone() const { return std::make_unique<SceneComments>(*this); }

    bool HasCaptureImages() const;
    // Gives every comment its own copy of the image file; all or nothing.
    bool SetCaptureImage(const QString& imageFile);
    void SortByDate(bool isNewToOld);
    bool IsNewToOld() const { return isNewToOld; }
    // An empty status becomes a single space.
    void SetAllStatus(const QString& status, SceneComment::TopicTypes type);

private:
    std::vector<CommentPtr> comments;
    bool isNewToOld = false;
};

} // namespace Tarnic::Shading
