// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// File names from the command line are bytes that need not be UTF-8. As text they keep every
// byte: UTF-8 is decoded, and each byte outside a valid UTF-8 sequence becomes the lone low
// surrogate U+DC80 + (byte - 0x80), which no decoded text holds (as Python's "surrogateescape").

// The bytes as text that FileNameBytes() turns back into the same bytes.
QString FileNameText(QByteArrayView bytes);

// The bytes of a name from FileNameText(), or the UTF-8 of any other name.
QByteArray FileNameBytes(const QString& text);
