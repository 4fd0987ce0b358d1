/*
 * Implements the ordered frame list of a movie and the ordered movie list of a document. Both lean
 * on the same small templates, which find by name, replace or append, insert at a clamped position
 * and remove. An unknown name or an index out of range gives null or leaves the list alone, except
 * that inserting clamps the index. Frames are held by shared pointers and movies by unique ones,
 * so a removed frame can live on with another holder while a removed movie is destroyed at once.
 */
#include "movie/MovieScene.h"

#include <algorithm>

namespace Tarnic::Shading {

namespace {

// Collection steps shared by the frames of a movie and the movies of a document: both lists
// hold pointers to elements with a Name.
template <class List> auto FindName(List& list, const QString& name)
{
    // Each item is dereferenced unchecked, so neither list may hold a null pointer.
    return std::find_if(list.begin(), list.end(), [&](const auto& item) { return item->Name == name; });
}

// The name only picks the place: it is not written into the item, which keeps its own Name.
template <class List, class Item> void SetByName(List& list, const QString& name, Item item)
{
    const auto it = FindName(list, name);
    if (it != list.end())
        *it = std::move(item);
    else
        list.push_back(std::move(item));
}

template <class List, class Item> void InsertClamped(List& list, int index, Item item)
{
    // In a list of 4, index -3 becomes 0 and index 9 becomes 4, which appends. The signed type
    // keeps a negative index from turning into a huge unsigned one.
    const auto at = std::clamp<std::ptrdiff_t>(index, 0, std::ptrdiff_t(list.size()));
    list.insert(list.begin() + at, std::move(item));
}

template <class List> void RemoveName(List& list, const QString& name)
{
    const auto it = FindName(list, name);
    if (it != list.end())
        list.erase(it);
}

template <class List> void RemoveIndex(List& list, int index)
{
    // The sign is tested first, so the cast never sees a negative index.
    if (index >= 0 && std::size_t(index) < list.size())
        list.erase(list.begin() + index);
}

} // namespace

MovieScene::FramePtr MovieScene::Item(const QString& name) const
{
    const auto it = FindName(frames, name);
    return it != frames.end() ? *it : nullptr;
}

void MovieScene::SetItem(const QString& name, FramePtr frame)
{
    SetByName(frames, name, std::move(frame));
}

void MovieScene::Add(FramePtr frame)
{
    frames.push_back(std::move(frame));
}

void MovieScene::Insert(int index, FramePtr frame)
{
    InsertClamped(frames, index, std::move(frame));
}

void MovieScene::RemoveAt(const QString& name)
{
    RemoveName(frames, name);
}

void MovieScene::RemoveAt(int index)
{
    RemoveIndex(frames, index);
}

void MovieScene::Copy(const MovieScene& source)
{
    // Copying onto itself would clear the very frames about to be cloned.
    if (&source == this)
        return;
    Name = source.Name;
    frames.clear();
    frames.reserve(source.frames.size());
    for (const auto& frame : source.frames)
        frames.push_back(frame->Clone());
}

std::unique_ptr<MovieScene> MovieScene::Clone() const
{
    auto movie = std::make_unique<MovieScene>();
    movie->Copy(*this);
    return movie;
}

QString MovieScene::GetNextName() const
{
    // With Frame1 and Frame3 left, the count gives Frame3, which is taken, so the result is
    // Frame4.
    const int n = Count() + 1;
    const QString candidate = QStringLiteral("Frame%1").arg(n);
    return Item(candidate) ? QStringLiteral("Frame%1").arg(n + 1) : candidate;
}

void MovieScene::IndexMove(int from, int to)
{
    if (from == to || !IsValidIndex(from))
        return;
    // This copy keeps the frame alive while its list entry is erased.
    FramePtr frame = frames[std::size_t(from)];
    frames.erase(frames.begin() + from);
    // Taking the frame out shifts later rows up by one. Moving row 0 of A B C D to 3 inserts at 2
    // and gives B C A D; moving row 3 to 1 needs no shift and gives A D B C.
    if (from < to)
        --to;
    InsertClamped(frames, to, std::move(frame));
}

MovieFrame* MovieScene::UpwardSearchScene(int i) const
{
    if (!IsValidIndex(i))
        return nullptr;
    for (int k = i; k >= 0; --k)
        if (frames[std::size_t(k)]->RefScene)
            return frames[std::size_t(k)].get();
    return nullptr;
}

MovieFrame* MovieScene::DownwardSearchScene(int i) const
{
    if (!IsValidIndex(i))
        return nullptr;
    for (int k = i; k < Count(); ++k)
        if (frames[std::size_t(k)]->RefScene)
            return frames[std::size_t(k)].get();
    return nullptr;
}

// The pointer leads into the frame that owns the reference, so it must not outlive that frame or a
// change of its RefScene.
const MovieFrame::Scene* MovieScene::GetUpwardRefScene(int i) const
{
    const MovieFrame* frame = UpwardSearchScene(i);
    return frame ? &*frame->RefScene : nullptr;
}

MovieScene* MovieScenes::Item(int index) const
{
    return index >= 0 && index < Count() ? movies[std::size_t(index)].get() : nullptr;
}

MovieScene* MovieScenes::Item(const QString& name) const
{
    const auto it = FindName(movies, name);
    return it != movies.end() ? it->get() : nullptr;
}

// Replacing destroys the old movie, so raw pointers obtained from Item for it become invalid.
void MovieScenes::SetItem(const QString& name, std::unique_ptr<MovieScene> movie)
{
    SetByName(movies, name, std::move(movie));
}

void MovieScenes::Add(std::unique_ptr<MovieScene> movie)
{
    movies.push_back(std::move(movie));
}

void MovieScenes::Insert(int index, std::unique_ptr<MovieScene> movie)
{
    InsertClamped(movies, index, std::move(movie));
}

void MovieScenes::RemoveAt(const QString& name)
{
    RemoveName(movies, name);
}

void MovieScenes::RemoveAt(int index)
{
    RemoveIndex(movies, index);
}

QString MovieScenes::GetNextName() const
{
    constexpr int last = 1000;
    for (int k = 1; k < last; ++k) {
        const QString name = QStringLiteral("Tab(%1)").arg(k);
        if (!Item(name))
            return name;
    }
    return QStringLiteral("Tab(%1)").arg(last);
}

} // namespace Tarnic::Shading
