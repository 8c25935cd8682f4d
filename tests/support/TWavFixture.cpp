/*
 * Builds a mono 16-bit PCM WAV in memory and hands it to TTestTree::Write, returning the path it
 * was given. The file is a 44-byte RIFF header followed by a sine wave of amplitude 500.
 */
#include "support/TWavFixture.h"

#include "support/TTestTree.h"

#include <QtEndian>

#include <cmath>

namespace {
constexpr int SampleRate = 8000;

void AppendLE32(QByteArray &Bytes, quint32 Value)
{
    char Raw[4];
    qToLittleEndian(Value, Raw);
    Bytes.append(Raw, 4);
}

void AppendLE16(QByteArray &Bytes, quint16 Value)
{
    char Raw[2];
    qToLittleEndian(Value, Raw);
    Bytes.append(Raw, 2);
}
} // namespace

QString TWavFixture::Write(const QString &Path, int DurationMs)
{
    // Widened to 64 bits before multiplying, so long durations can't overflow int. For 250 ms this
    // gives 2000 samples, a data size of 4000 and a RIFF size of 4036.
    const quint32 Samples = quint32(qint64(SampleRate) * DurationMs / 1000);
    QByteArray Wav("RIFF");
    AppendLE32(Wav, 36 + Samples * 2);
    Wav.append("WAVEfmt ");
    AppendLE32(Wav, 16);
    AppendLE16(Wav, 1); // PCM
    AppendLE16(Wav, 1); // mono
    AppendLE32(Wav, SampleRate);
    AppendLE32(Wav, SampleRate * 2);
    AppendLE16(Wav, 2);
    AppendLE16(Wav, 16);
    Wav.append("data");
    AppendLE32(Wav, Samples * 2);
    for (quint32 Sample = 0; Sample < Samples; ++Sample)
        AppendLE16(Wav, quint16(qint16(500 * std::sin(Sample * 0.2))));
    TTestTree::Write(Path, Wav);
    return Path;
}
