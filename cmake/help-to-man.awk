# SPDX-License-Identifier: GPL-3.0-or-later
# Turns the German --help text of one of the programs into a manual page (man(7) macros).
# Variables: name (the program), summary (one line for BEZEICHNUNG), version. Needs man-text.awk.
# The help text has this shape, which both programs keep:
#   Aufruf: PROGRAM REST            -> ÜBERSICHT
#   lines up to the first heading   -> BESCHREIBUNG
#   Heading:                        -> a section of its own
#     TERM  DESCRIPTION             -> an indented paragraph, continued by lines indented alone
#   other lines                     -> text; after an empty line, a new paragraph

# The term in bold where it names a command or an option, its placeholders in roman.
function term(text,    words, count, i, out) {
    count = split(text, words, " ")
    for (i = 1; i <= count; i++) {
        if (i == 1 || words[i] ~ /^-/)
            words[i] = "\\fB" escaped(words[i]) "\\fR"
        else
            words[i] = escaped(words[i])
        out = out (i > 1 ? " " : "") words[i]
    }
    return out
}

BEGIN {
    printf ".TH %s 1 \"\" \"%s %s\" \"Benutzerbefehle\"\n", toupper(name), name, version
    print ".SH BEZEICHNUNG"
    print escaped(name) " \\- " escaped(summary)
}

/^Aufruf: / {
    sub(/^Aufruf: [^ ]+ */, "")
    print ".SH ÜBERSICHT"
    print "\\fB" escaped(name) "\\fR " escaped($0)
    print ".SH BESCHREIBUNG"
    next
}

/^$/ { gap = 1; next }

/^[^ ].*:$/ {
    sub(/:$/, "")
    print ".SH " toupper(escaped($0))
    gap = 0
    next
}

/^ / {
    line = $0
    sub(/^ +/, "", line)
    split_at = index(line, "  ")
    if (split_at > 0) {
        print ".TP"
        print term(substr(line, 1, split_at - 1))
        line = substr(line, split_at)
        sub(/^ +/, "", line)
    }
    print escaped(line)
    gap = 0
    next
}

{
    if (gap)
        print ".PP"
    print escaped($0)
    gap = 0
}
