# Writes the site's index.html: the page with its script and the circuit
# picture inlined and the product's identity filled in, so the site is this
# file, ostrevo.js and ostrevo.wasm and nothing else.
# The pair panel's three pictures, one a topology, go in beside it, each with
# its ids made its own, a place for the R1 and R2 of the row chosen, and
# each leg drawn three ways: one resistor, two in series, two in parallel.
# cmake -DPAGE=... -DSCRIPT=... -DCIRCUIT=... -DRES=... -DPRODUCT=... -DVERSION=... -DSITE=... -DOUTPUT=... -P
cmake_minimum_required(VERSION 3.25)
file(READ "${PAGE}" page)
# The page's comments, its markup's and its head scripts' whole lines, are
# for whoever edits it, as its scripts' and pictures' are.
string(REGEX REPLACE "<!--([^-]|-[^-])*-->" "" page "${page}")
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" page "${page}")
# So are its style sheet's comments and the blanks around its punctuation:
# none of its strings holds a blank beside "{};,>" or after a colon.
string(FIND "${page}" "<style>" style_start)
string(FIND "${page}" "</style>" style_end)
if(style_start EQUAL -1 OR style_end LESS style_start)
    message(FATAL_ERROR "The page has no <style> ... </style> block")
endif()
string(SUBSTRING "${page}" 0 ${style_start} before_style)
math(EXPR style_length "${style_end} - ${style_start}")
string(SUBSTRING "${page}" ${style_start} ${style_length} style)
string(SUBSTRING "${page}" ${style_end} -1 after_style)
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" style "${style}")
string(REGEX REPLACE "[ \t\r\n]*([{};,>])[ \t\r\n]*" "\\1" style "${style}")
string(REGEX REPLACE ":[ \t]+" ":" style "${style}")
string(REGEX REPLACE "\n[ \t\r\n]*" "\n" style "${style}")
string(CONCAT page "${before_style}" "${style}" "${after_style}")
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
    # Each leg drawn as one resistor, or as two in series or in parallel
    # where the row chosen doubles it: the page shows the one its row has.
    foreach(leg "r1;M 262 40 V 70" "r2;M 262 140 V 160")
        list(GET leg 0 leg_name)
        list(GET leg 1 leg_start)
        string(FIND "${svg}" "<path d=\"${leg_start} " at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${file}.svg has no ${leg_name} drawn from '${leg_start}'")
        endif()
        string(REPLACE "<path d=\"${leg_start} " "<path data-leg=\"${leg_name}\" data-kind=\"single\" d=\"${leg_start} " svg "${svg}")
    endforeach()
    string(REPLACE "</svg>" "  <g fill=\"none\" stroke=\"#000\" stroke-width=\"2\" stroke-linejoin=\"miter\" stroke-linecap=\"butt\">
    <path data-leg=\"r1\" data-kind=\"series\" hidden d=\"M 262 40 V 64 L 268 66 L 256 70 L 268 74 L 256 78 L 268 82 L 256 86 L 262 88 V 92 L 268 94 L 256 98 L 268 102 L 256 106 L 268 110 L 256 114 L 262 116 V 140\"/>
    <path data-leg=\"r1\" data-kind=\"parallel\" hidden d=\"M 262 40 V 64 M 254 64 H 270 M 254 64 V 70 L 258 73.5 L 250 80.5 L 258 87.5 L 250 94.5 L 258 101.5 L 250 108.5 L 254 112 V 118 M 270 64 V 70 L 274 73.5 L 266 80.5 L 274 87.5 L 266 94.5 L 274 101.5 L 266 108.5 L 270 112 V 118 M 254 118 H 270 M 262 118 V 140\"/>
    <path data-leg=\"r2\" data-kind=\"series\" hidden d=\"M 262 140 V 150 L 268 152 L 256 156 L 268 160 L 256 164 L 268 168 L 256 172 L 262 174 V 178 L 268 180 L 256 184 L 268 188 L 256 192 L 268 196 L 256 200 L 262 202 V 214\"/>
    <path data-leg=\"r2\" data-kind=\"parallel\" hidden d=\"M 262 140 V 152 M 254 152 H 270 M 254 152 V 160 L 258 163.5 L 250 170.5 L 258 177.5 L 250 184.5 L 258 191.5 L 250 198.5 L 254 202 V 206 M 270 152 V 160 L 274 163.5 L 266 170.5 L 274 177.5 L 266 184.5 L 274 191.5 L 266 198.5 L 270 202 V 206 M 254 206 H 270 M 262 206 V 214\"/>
  </g>
</svg>" svg "${svg}")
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
