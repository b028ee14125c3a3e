# SPDX-License-Identifier: GPL-3.0-or-later
# Turns a help text of resources/help/ into sections of a manual page (man(7) macros).
# The text keeps to this shape:
#   ## Heading          -> a section (.SH)
#   ### Heading         -> a subsection (.SS)
#   - text              -> a bulleted paragraph, continued by the following non-empty lines
#   other lines         -> text; after an empty line, a new paragraph
# Inside text, **words** are set in bold. Needs man-text.awk.

function formatted(text,    out, start) {
    text = escaped(text)
    while ((start = index(text, "**")) > 0) {
        out = out substr(text, 1, start - 1) (bold ? "\\fR" : "\\fB")
        bold = !bold
        text = substr(text, start + 2)
    }
    return out text
}

/^## / { sub(/^## /, ""); print ".SH " toupper(escaped($0)); gap = 0; next }
/^### / { sub(/^### /, ""); print ".SS " escaped($0); gap = 0; next }
/^$/ { gap = 1; next }
/^- / {
    sub(/^- /, "")
    print ".IP \\(bu 2"
    print formatted($0)
    gap = 0
    next
}
{
    if (gap)
        print ".PP"
    print formatted($0)
    gap = 0
}
