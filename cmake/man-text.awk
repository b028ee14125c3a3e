# SPDX-License-Identifier: GPL-3.0-or-later
# What the scripts that write manual pages share; loaded with -f before each of them.

# The text with the characters that man(7) would take for its own escaped, and a leading dot or
# quote, which would start a request, kept as text.
function escaped(text) {
    gsub(/\\/, "\\e", text)
    gsub(/-/, "\\-", text)
    if (text ~ /^[.']/)
        text = "\\&" text
    return text
}
