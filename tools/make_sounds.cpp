// Writes the program's three sound clips into assets/:
//   succes.wav  0.63 s, 22050 Hz, 16-bit stereo: a rising three-note chime
//   bravo.wav   1.59 s, 22050 Hz, 16-bit mono: a fanfare over a crowd-like noise
//   fin.wav     0.92 s, 22050 Hz, 16-bit mono: two soft falling notes
// Build and run: g++ -std=c++20 -O2 tools/make_sounds.cpp -o /tmp/make_sounds && /tmp/make_sounds assets
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {
// Used both in the WAV header and to turn seconds into sample counts.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// Little-endian byte order, as the RIFF header and the 16-bit samples need.
void putU32(std::vector<uint8_t> &b, uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i))); }
void putU16(std::vector<uint8_t> &b, uint16_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); }

void writeWav(const std::string &path, const std::vector<double> &mono, int channels)
{
    std::vector<uint8_t> data;
    for (double s : mono) {
        // Clamped to [-1, 1] and scaled by 30000, below the 16-bit limit of 32767. In stereo each
        // sample is written to both channels, so both carry the same signal.
        const auto v = int16_t(std::lround(std::fmax(-1.0, std::fmin(1.0, s)) * 30000));
        for (int c = 0; c < channels; ++c)
            putU16(data, uint16_t(v));
    }
    std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
    // RIFF size is the 36 header bytes after this field plus the data. For succes.wav: 13891
    // samples (0.63 × 22050 truncated) × 4 bytes = 55564 data bytes, so 55600.
    putU32(out, uint32_t(36 + data.size()));
    for (char c : std::string("WAVEfmt ")) out.push_back(uint8_t(c));
    putU32(out, 16);
    putU16(out, 1);
    putU16(out, uint16_t(channels));
    putU32(out, kRate);
    // Byte rate, then block align (bytes per sample frame), then bits per sample.
    putU32(out, uint32_t(kRate * channels * 2));
    putU16(out, uint16_t(channels * 2));
    putU16(out, 16);
    for (char c : std::string("data")) out.push_back(uint8_t(c));
    putU32(out, uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    FILE *f = std::fopen(path.c_str(), "wb");
    // On failure the reason is printed and that file is skipped; main still returns 0.
    if (!f) { std::perror(path.c_str()); return; }
    std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
}

// A note with a soft attack and an exponential decay.
void addNote(std::vector<double> &s, double start, double length, double freq, double gain)
{
    // Samples falling past the end of the buffer are skipped by the loop's bound.
    const int from = int(start * kRate), count = int(length * kRate);
    for (int i = 0; i < count && from + i < int(s.size()); ++i) {
        const double t = double(i) / kRate;
        // A 10 ms linear attack times a decay that reaches e^-3 at the note's end; the note adds
        // its second harmonic at 0.3 gain.
        const double env = std::fmin(1.0, t / 0.01) * std::exp(-3.0 * t / length);
        s[size_t(from + i)] += gain * env * (std::sin(2 * kPi * freq * t) + 0.3 * std::sin(4 * kPi * freq * t));
    }
}
} // namespace

int main(int argc, char **argv)
{
    const std::string dir = argc > 1 ? argv[1] : "assets";

    std::vector<double> success(size_t(0.63 * kRate));
    addNote(success, 0.00, 0.25, 523.25, 0.35);
    addNote(success, 0.15, 0.25, 659.25, 0.35);
    addNote(success, 0.30, 0.33, 783.99, 0.40);
    writeWav(dir + "/succes.wav", success, 2);

    std::vector<double> bravo(size_t(1.59 * kRate));
    // A fixed-seed linear congruential generator, so the noise is the same on every run.
    uint32_t noise = 12345;
    for (size_t i = 0; i < bravo.size(); ++i) {
        noise = noise * 1664525u + 1013904223u;
        const double t = double(i) / kRate;
        // The top 24 bits map to [-0.5, 0.5), then are scaled to ±0.125.
        const double crowd = (double(noise >> 8) / double(1u << 24) - 0.5) * 0.25;
        // Fades in over 0.2 s and out over the last 0.3 s.
        bravo[i] = crowd * std::fmin(1.0, t / 0.2) * std::fmin(1.0, (1.59 - t) / 0.3);
    }
    addNote(bravo, 0.00, 0.30, 392.00, 0.3);
    addNote(bravo, 0.25, 0.30, 523.25, 0.3);
    addNote(bravo, 0.50, 0.30, 659.25, 0.3);
    addNote(bravo, 0.75, 0.84, 783.99, 0.4);
    writeWav(dir + "/bravo.wav", bravo, 1);

    std::vector<double> fin(size_t(0.92 * kRate));
    addNote(fin, 0.00, 0.45, 587.33, 0.4);
    addNote(fin, 0.40, 0.52, 392.00, 0.4);
    writeWav(dir + "/fin.wav", fin, 1);
    return 0;
}
