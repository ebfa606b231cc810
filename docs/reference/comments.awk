# SPDX-License-Identifier: MIT
# Doxygen's input filter for the public headers: their plain // comments are their contracts,
# so it turns them into documentation, line for line (warnings keep their line numbers).
#   - A block of comment lines documents the declaration right after it.
#   - A block followed by a blank line, a preprocessor line, an access label or a closing brace
#     documents nothing and stays as it is, except the first such block before any code: that
#     one tells what the file is for, and becomes the file's documentation.
#   - A comment after a declaration or an enumerator (after ";" or ",") documents that member.
#   - Section markers ("// --- data ---") stay plain comments.

function is_comment(line) { return line ~ /^[ \t]*\/\/( |$)/ && line !~ /^[ \t]*\/\/ ---.*---[ \t]*$/ }

function stands_alone(line) {
    return line ~ /^[ \t]*$/ || line ~ /^[ \t]*#/ || line ~ /^[ \t]*}/ ||
           line ~ /^[ \t]*(public|protected|private):/ || line ~ /^[ \t]*\/\//
}

function flush(as_doc, as_file,    i, line) {
    for (i = 1; i <= n; i++) {
        line = block[i]
        if (as_doc) sub(/\/\//, "///", line)
        if (as_file && i == n) line = line " \\file"
        print line
    }
    n = 0
}

{
    if (is_comment($0)) {
        block[++n] = $0
        next
    }
    if (n > 0) {
        if (stands_alone($0)) {
            flush(!seen_code && !file_done, !seen_code && !file_done)
            if (!seen_code) file_done = 1
        } else {
            flush(1, 0)
        }
    }
    line = $0
    if (match(line, /[;,][ \t]+\/\/ /)) {
        at = RSTART + RLENGTH - 3
        line = substr(line, 1, at - 1) "///< " substr(line, at + 3)
    }
    if (line !~ /^[ \t]*$/ && line !~ /^[ \t]*#/ && line !~ /^[ \t]*\/\//) seen_code = 1
    print line
}

END { flush(0, 0) }
