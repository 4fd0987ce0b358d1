/*
 * Builds the triangle and line index lists of the geometry items. A builder opens an Appender on
 * the list, pushes indices directly or through the Strip, Fan and LineStrip loops, and returns the
 * result of Commit(). The first index out of range stops all further pushes, and Commit() then
 * cuts the list back to its starting length. Only the index range is checked, not whether the item
 * has such a vertex.
 */
#include "view/geometry/ItemIndices.h"

#include <cstddef>

namespace Tarnic::Shading::ItemIndices {

namespace {

// Appends indices to a list and takes them all back if one is out of range.
class Appender
{
public:
    explicit Appender(List& to)
        : to(to)
        , start(to.size())
    { }

    void operator()(int64_t i)
    {
        // The largest index accepted is 32766, so that an item's vertex count itself still fits 16
        // bits.
        if (i < 0 || i >= MaxVertexCount) {
            valid = false;
        } else if (valid) {
            to.push_back(static_cast<ItemIndex>(i));
        }
    }
    // Each value goes to the single-argument overload, which the compiler prefers over this
    // template, so the calls do not recurse.
    template <class... I> void operator()(int64_t first, I... rest)
    {
        (*this)(first);
        ((*this)(static_cast<int64_t>(rest)), ...);
    }
    bool Valid() const { return valid; }
    // Has to end every build: without it a refused run would leave its first indices in the list.
    bool Commit()
    {
        if (!valid) {
            to.resize(start);
        }
        return valid;
    }

private:
    List& to;
    size_t start;
    bool valid = true;
};

void Strip(Appender& add, int64_t s0, int64_t s1, int64_t count, int64_t step)
{
    // A count below 2 adds nothing and still succeeds. Testing Valid() ends a long run at its
    // first bad index. With s0 = 0, s1 = 4, count = 3 and step = 1 the result is (0,1,5), (5,4,0),
    // (1,2,6), (6,5,1).
    for (int64_t k = 0; k < count - 1 && add.Valid(); ++k) {
        const int64_t a = s0 + k * step;
        const int64_t b = s1 + k * step;
        add(a, a + step, b + step);
        add(b + step, b, a);
    }
}

void Fan(Appender& add, int64_t c, int64_t s, int64_t count)
{
    for (int64_t k = 0; k < count - 1 && add.Valid(); ++k) {
        add(c, s + k, s + k + 1);
    }
}

void LineStrip(Appender& add, int64_t s, int64_t count, int64_t step)
{
    for (int64_t k = 0; k < count - 1 && add.Valid(); ++k) {
        add(s + k * step, s + (k + 1) * step);
    }
}

} // namespace

bool AddTriangle(List& to, int i0, int i1, int i2)
{
    Appender add(to);
    add(i0, i1, i2);
    return add.Commit();
}

bool AddTriangle(List& to, int i0, int i1, int i2, int i3)
{
    Appender add(to);
    add(i0, i1, i2);
    add(i2, i3, i0);
    return add.Commit();
}

bool AddTriangleStrip(List& to, int s0, int s1, int count)
{
    Appender add(to);
    Strip(add, s0, s1, count, 1);
    return add.Commit();
}

bool AddTriangleStripStep(List& to, int s0, int s1, int count, int step)
{
    Appender add(to);
    Strip(add, s0, s1, count, step);
    return add.Commit();
}

bool AddTriangleStrip(List& to, int s0, int s1, int count, int stepIndex)
{
    // Also keeps the remainder below from dividing by zero.
    if (stepIndex < 1) {
        return false;
    }
    Appender add(to);
    for (int64_t k = 0; k < count && add.Valid(); ++k) {
        // Leaves a gap after every stepIndex points: count 6 with stepIndex 3 skips k = 2 and 5,
        // giving two separate bands of three points. The loop runs to count - 1, so unless count
        // is a multiple of stepIndex the last quad reaches vertex s0 + count.
        if ((k + 1) % stepIndex == 0) {
            continue;
        }
        const int64_t a = s0 + k;
        const int64_t b = s1 + k;
        add(a, a + 1, b);
        add(b, a + 1, b + 1);
    }
    return add.Commit();
}

bool AddTriangleLoop(List& to, int s0, int s1, int count)
{
    if (count < 1) {
        return true;
    }
    Appender add(to);
    Strip(add, s0, s1, count, 1);
    // Widened before adding, as the sum of two large ints could overflow.
    const int64_t lastA = int64_t(s0) + count - 1;
    const int64_t lastB = int64_t(s1) + count - 1;
    add(lastA, s0, s1);
    add(s1, lastB, lastA);
    return add.Commit();
}

bool AddTriangleFan(List& to, int c, int s, int count)
{
    Appender add(to);
    Fan(add, c, s, count);
    return add.Commit();
}

bool AddTriangleCircle(List& to, int c, int s, int count)
{
    if (count < 1) {
        return true;
    }
    Appender add(to);
    Fan(add, c, s, count);
    // Closes the circle: c = 0, s = 1, count = 4 gives (0,1,2), (0,2,3), (0,3,4) and here (0,4,1).
    add(c, int64_t(s) + count - 1, s);
    return add.Commit();
}

bool AddLine(List& to, int i0, int i1)
{
    Appender add(to);
    add(i0, i1);
    return add.Commit();
}

bool AddLineStrip(List& to, int s, int count)
{
    Appender add(to);
    LineStrip(add, s, count, 1);
    return add.Commit();
}

bool AddLineStripStep(List& to, int s, int count, int step)
{
    Appender add(to);
    LineStrip(add, s, count, step);
    return add.Commit();
}

bool AddLineLoop(List& to, int s, int count)
{
    if (count < 1) {
        return true;
    }
    Appender add(to);
    LineStrip(add, s, count, 1);
    add(int64_t(s) + count - 1, s);
    return add.Commit();
}

} // namespace Tarnic::Shading::ItemIndices
