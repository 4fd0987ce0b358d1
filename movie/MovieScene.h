#pragma once

#include "movie/MovieFrame.h"

#include <QString>

#include <memory>
#include <vector>

namespace Tarnic::Shading {

// One movie: a named, ordered list of frames. Frames are shared so that the player can keep
// flying through the frames it took even when the movie is edited or replaced meanwhile.
class MovieScene
{
public:
    using FramePtr = std::shared_ptr<MovieFrame>;

    // The movie the host's clash detection fills; it plays with a hold at every frame.
    static inline const QString InterferenceName = QStringLiteral("A clash detection list");

    // Copies go through Copy or Clone, which clone the frames; a plain copy would share them.
    MovieScene() = default;
    MovieScene(const MovieScene&) = delete;
    MovieScene& operator=(const MovieScene&) = delete;
    MovieScene(MovieScene&&) = default;
    MovieScene& operator=(MovieScene&&) = default;

    QString Name;

    int Count() const { return int(frames.size()); }
    const FramePtr& operator[](int index) const { return frames[std::size_t(index)]; }
    const std::vector<FramePtr>& Frames() const { return frames; }
    auto begin() const { return frames.cbegin(); }
    auto end() const { return frames.cend(); }

    // The first frame of that name, or null.
    FramePtr Item(const QString& name) const;
    // Replaces the first frame of that name, or appends.
    void SetItem(const QString& name, FramePtr frame);

    void Add(FramePtr frame);
    // An index past the end appends.
    void Insert(int index, FramePtr frame);
    // The first frame of that name only.
    void RemoveAt(const QString& name);
    void RemoveAt(int index);
    void Clear() { frames.clear(); }

    // Deep: every frame is cloned.
    void Copy(const MovieScene& source);
    std::unique_ptr<MovieScene> Clone() const;

    // "Frame" + (count + 1), or one more when that name is taken; names may still repeat.
    QString GetNextName() const;
    // to is the row before which the frame is dropped, counted before it is taken out.
    void IndexMove(int from, int to);

    // The nearest frame at i or above (i, i - 1, ..., 0) with a reference; null when none.
    MovieFrame* UpwardSearchScene(int i) const;
    // The nearest frame at i or below with a reference; null when none.
    MovieFrame* DownwardSearchScene(int i) const;
    // Frame i's effective reference: its own or the nearest one above.
    const MovieFrame::Scene* GetUpwardRefScene(int i) const;

    bool IsInterference() const { return Name == InterferenceName; }

private:
    bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }

    std::vector<FramePtr> frames;
};

// All movies of a document, in tab order.
class MovieScenes
{
public:
    MovieScenes() = default;
    MovieScenes(const MovieScenes&) = delete;
    MovieScenes& operator=(const MovieScenes&) = delete;

    int Count() const { return int(movies.size()); }
    MovieScene* Item(int index) const;
    // The first movie of that name, or null.
    MovieScene* Item(const QString& name) const;
    void SetItem(const QString& name, std::unique_ptr<MovieScene> movie);
    auto begin() const { return movies.cbegin(); }
    auto end() const { return movies.cend(); }

    void Add(std::unique_ptr<MovieScene> movie);
    void Insert(int index, std::unique_ptr<MovieScene> movie);
    void RemoveAt(const QString& name);
    void RemoveAt(int index);
    void Clear() { movies.clear(); }

    // "Tab(k)" for the first free k; 1000 when all up to it are taken.
    QString GetNextName() const;

private:
    std::vector<std::unique_ptr<MovieScene>> movies;
};

} // namespace Tarnic::Shading
