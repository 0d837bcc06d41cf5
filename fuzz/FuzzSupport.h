#pragma once
// What the fuzzers share: the input as bytes, parts of it, a device that
// hands them out in short pieces, and the check of a property. Nothing is
// written to the disk: every reader is driven in memory.

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fuzzing {

// Stops the run with a message when a property does not hold: libFuzzer
// keeps the input that broke it.
inline void require(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

inline QByteArrayView bytesOf(const uint8_t *data, size_t size)
{
    return QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input cut at its first NUL byte: what stands before it and after it
// (nothing after it when there is none).
struct TwoParts
{
    QByteArrayView first;
    QByteArrayView second;
};

inline TwoParts splitAtNul(QByteArrayView bytes)
{
    const qsizetype at = bytes.indexOf('\0');
    if (at < 0)
        return {bytes, {}};
    return {bytes.first(at), bytes.sliced(at + 1)};
}

// A small deterministic stream of numbers drawn from the input, so that
// each input also chooses how its bytes are cut into pieces.
class Draw
{
public:
    explicit Draw(QByteArrayView bytes)
    {
        for (const char c : bytes)
            m_state = (m_state ^ uint8_t(c)) * 0x100000001B3ull;
    }
    // A number from 0 to `below` - 1.
    uint32_t next(uint32_t below)
    {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(m_state >> 33) % below;
    }

private:
    uint64_t m_state = 0xCBF29CE484222325ull;
};

// A random-access device over bytes that answers every read in full and
// is buffered, as a file is: a line reader meets it as it meets a file
// (a QBuffer is unbuffered, so its lines are read a byte at a time).
class WholeDevice : public QIODevice
{
public:
    explicit WholeDevice(QByteArrayView bytes) : m_bytes(bytes) { open(QIODevice::ReadOnly); }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }
    bool seek(qint64 pos) override
    {
        if (pos < 0 || pos > m_bytes.size() || !QIODevice::seek(pos))
            return false;
        m_at = pos;
        return true;
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min(maxSize, m_bytes.size() - m_at);
        if (n > 0)
            std::memcpy(data, m_bytes.data() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArrayView m_bytes;
    qint64 m_at = 0;
};

// A random-access device over bytes whose reads answer at most a few
// bytes at a time, of varying sizes, as QIODevice allows any device to:
// the readers must put lines together across any cut.
class PiecewiseDevice : public QIODevice
{
public:
    PiecewiseDevice(QByteArrayView bytes, Draw draw) : m_bytes(bytes), m_draw(draw)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }
    bool seek(qint64 pos) override
    {
        if (pos < 0 || pos > m_bytes.size() || !QIODevice::seek(pos))
            return false;
        m_at = pos;
        return true;
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Mostly short pieces, now and then a long one.
        const qint64 piece = m_draw.next(8) == 0 ? 1 + m_draw.next(512) : 1 + m_draw.next(9);
        const qint64 n = std::min({maxSize, piece, m_bytes.size() - m_at});
        if (n > 0)
            std::memcpy(data, m_bytes.data() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArrayView m_bytes;
    Draw m_draw;
    qint64 m_at = 0;
};

} // namespace fuzzing
