# Writes the site's index.html: the page with its script and the circuit
# picture inlined and the product's identity filled in, so the site is this
# file, ostrevo.js and ostrevo.wasm and nothing else.
# The pair panel's three pictures, one a topology, go in beside it, each with
# its ids made its own and a place for the R1 and R2 of the row chosen.
# cmake -DPAGE=... -DSCRIPT=... -DCIRCUIT=... -DRES=... -DPRODUCT=... -DVERSION=... -DSITE=... -DOUTPUT=... -P
cmake_minimum_required(VERSION 3.25)
file(READ "${PAGE}" page)
# The page's comments, its markup's and its head scripts' whole lines, are
# for whoever edits it, as its scripts' and pictures' are.
string(REGEX REPLACE "<!--([^-]|-[^-])*-->" "" page "${page}")
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" page "${page}")
file(READ "${SCRIPT}" script)
file(READ "${CIRCUIT}" circuit)
# A picture's comments and indentation are for whoever edits it: the page
# ships it without them.
macro(strip_picture svg)
    string(REGEX REPLACE "<!--([^-]|-[^-])*-->" "" ${svg} "${${svg}}")
    string(REGEX REPLACE "\n[ \t]*" "\n" ${svg} "${${svg}}")
    string(REGEX REPLACE "\n\n+" "\n" ${svg} "${${svg}}")
endmacro()
# The picture's XML declaration and its leading comments have no place inside HTML.
string(REGEX REPLACE "^<\\?xml[^>]*>[ \t\r\n]*" "" circuit "${circuit}")
string(REGEX REPLACE "^(<!--([^-]|-[^-])*-->[ \t\r\n]*)+" "" circuit "${circuit}")
# The page names the picture in its own language (aria-label).
string(REGEX REPLACE "[ \t]*<title>[^<]*</title>[\r\n]*" "" circuit "${circuit}")
strip_picture(circuit)
set(pair_circuits "")
foreach(picture "r1;circuit" "r2;circuit_feedback" "negative;circuit_negative")
    list(GET picture 0 name)
    list(GET picture 1 file)
    file(READ "${RES}/${file}.svg" svg)
    string(REGEX REPLACE "^<\\?xml[^>]*>[ \t\r\n]*" "" svg "${svg}")
    string(REGEX REPLACE "^(<!--([^-]|-[^-])*-->[ \t\r\n]*)+" "" svg "${svg}")
    string(REGEX REPLACE "[ \t]*<title>[^<]*</title>[\r\n]*" "" svg "${svg}")
    strip_picture(svg)
    # The pair panel's markup waits in the page as a script's text, which a
    # picture must not end.
    string(TOLOWER "${svg}" lower)
    string(FIND "${lower}" "</script" closes)
    if(NOT closes EQUAL -1)
        message(FATAL_ERROR "${file}.svg holds </script, which would end the page's panels")
    endif()
    # One page holds the four pictures: each its own names for its parts.
    string(REPLACE "id=\"" "id=\"${name}-" svg "${svg}")
    string(REPLACE "href=\"#" "href=\"#${name}-" svg "${svg}")
    # The values under the resistors' names, written by the page.
    string(REPLACE "</svg>" "  <g font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\" font-size=\"13\" fill=\"#0b57d0\" text-anchor=\"end\">
    <text x=\"248\" y=\"113\" data-value=\"r1\"></text>
    <text x=\"248\" y=\"203\" data-value=\"r2\"></text>
  </g>
</svg>" svg "${svg}")
    string(APPEND pair_circuits "<div data-picture=\"${name}\" hidden>\n${svg}</div>\n")
endforeach()
string(REPLACE "@CIRCUIT@" "${circuit}" page "${page}")
string(REPLACE "@PAIR_CIRCUITS@" "${pair_circuits}" page "${page}")
string(REPLACE "@PAGE_SCRIPT@" "${script}" page "${page}")
string(REPLACE "@PRODUCT@" "${PRODUCT}" page "${page}")
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@SITE@" "${SITE}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
