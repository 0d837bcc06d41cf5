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

// A random-access device over bytes, handing out at each read as many of
// them as piece() allows.
class BytesDevice : public QIODevice
{
public:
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
    BytesDevice(QByteArrayView bytes, OpenMode mode) : m_bytes(bytes) { open(mode); }

    // How many bytes a read of `maxSize` hands out at most.
    virtual qint64 piece(qint64 maxSize) = 0;

    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min(piece(maxSize), m_bytes.size() - m_at);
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

// Bytes as a file hands them out: every read answered in full, buffered,
// so that a line reader meets it as it meets a file (a QBuffer is
// unbuffered, so its lines are read a byte at a time).
class WholeDevice : public BytesDevice
{
public:
    explicit WholeDevice(QByteArrayView bytes) : BytesDevice(bytes, QIODevice::ReadOnly) {}

protected:
    qint64 piece(qint64 maxSize) override { return maxSize; }
};

// Bytes handed out at most a few at a time, in pieces of varying sizes, as
// QIODevice allows any device to: the readers must put lines together
// across any cut.
class PiecewiseDevice : public BytesDevice
{
public:
    PiecewiseDevice(QByteArrayView bytes, Draw draw)
        : BytesDevice(bytes, QIODevice::ReadOnly | QIODevice::Unbuffered), m_draw(draw)
    {
    }

protected:
    qint64 piece(qint64 maxSize) override
    {
        // Mostly short pieces, now and then a long one.
        return std::min<qint64>(maxSize, m_draw.next(8) == 0 ? 1 + m_draw.next(512) : 1 + m_draw.next(9));
    }

private:
    Draw m_draw;
};

} // namespace fuzzing
