// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/files/FileNameBytes.h"

namespace {

constexpr char16_t FirstEscape = 0xdc80;
constexpr char16_t LastEscape = 0xdcff;

// The length of the UTF-8 sequence that lead begins, 0 for a byte that begins none.
qsizetype sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xc2 && lead < 0xe0)
        return 2;
    if (lead >= 0xe0 && lead < 0xf0)
        return 3;
    return lead >= 0xf0 && lead < 0xf5 ? 4 : 0;
}

} // namespace

QString FileNameText(QByteArrayView bytes)
{
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const qsizetype length = sequenceLength(lead);
        if (length > 0 && i + length <= bytes.size()) {
            // Overlong forms, surrogates and code points beyond U+10FFFF do not survive the
            // round trip, which Qt's decoder replaces by U+FFFD.
            const QByteArrayView sequence = bytes.sliced(i, length);
            const QString decoded = QString::fromUtf8(sequence);
            if (decoded.toUtf8() == sequence) {
                text += decoded;
                i += length;
                continue;
            }
        }
        text += QChar(char16_t(FirstEscape + lead - 0x80));
        ++i;
    }
    return text;
}

QByteArray FileNameBytes(const QString& text)
{
    QByteArray bytes;
    qsizetype run = 0; // the first character not yet encoded
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < FirstEscape || c > LastEscape || (i > 0 && text[i - 1].isHighSurrogate()))
            continue;
        bytes += QStringView(text).sliced(run, i - run).toUtf8();
        bytes += char(c - FirstEscape + 0x80);
        run = i + 1;
    }
    bytes += QStringView(text).sliced(run).toUtf8();
    return bytes;
}
