# Writes the site's index.html: the page with its script and the circuit
# picture inlined and the product's identity filled in, so the site is this
# file, ostrevo.js and ostrevo.wasm and nothing else.
# cmake -DPAGE=... -DSCRIPT=... -DCIRCUIT=... -DICON=... -DPRODUCT=... -DVERSION=... -DSITE=... -DOUTPUT=... -P
cmake_minimum_required(VERSION 3.25)
file(READ "${PAGE}" page)
file(READ "${SCRIPT}" script)
file(READ "${CIRCUIT}" circuit)
# The picture's XML declaration and its leading comments have no place inside HTML.
string(REGEX REPLACE "^<\\?xml[^>]*>[ \t\r\n]*" "" circuit "${circuit}")
string(REGEX REPLACE "^(<!--([^-]|-[^-])*-->[ \t\r\n]*)+" "" circuit "${circuit}")
# The page names the picture in its own language (aria-label).
string(REGEX REPLACE "[ \t]*<title>[^<]*</title>[\r\n]*" "" circuit "${circuit}")
# The icon as a data address: comments and line breaks out, the characters an
# address must not hold escaped.
file(READ "${ICON}" icon)
string(REGEX REPLACE "<\\?xml[^>]*>" "" icon "${icon}")
string(REGEX REPLACE "<!--([^-]|-[^-])*-->" "" icon "${icon}")
string(REGEX REPLACE "[ \t\r\n]+" " " icon "${icon}")
string(STRIP "${icon}" icon)
foreach(pair "%;%25" "#;%23" "<;%3C" ">;%3E" "\";'")
    list(GET pair 0 from)
    list(GET pair 1 to)
    string(REPLACE "${from}" "${to}" icon "${icon}")
endforeach()
string(REPLACE "@ICON@" "${icon}" page "${page}")
string(REPLACE "@CIRCUIT@" "${circuit}" page "${page}")
string(REPLACE "@PAGE_SCRIPT@" "${script}" page "${page}")
string(REPLACE "@PRODUCT@" "${PRODUCT}" page "${page}")
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@SITE@" "${SITE}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
