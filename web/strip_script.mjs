// A script as the site ships it: its comments and its indentation left out,
// every token kept as written. The sources keep their comments for whoever
// reads them; a visitor's browser only downloads and parses them. Between
// two tokens goes a line break where the source had one (inside a comment
// too), so that a statement ends where it ended, else one blank where the
// source had any: strings, templates and regular expressions are tokens and
// stay byte for byte.
// Usage: node strip_script.mjs INPUT OUTPUT   (acorn from NODE_PATH, else Debian's)
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const acorn = (() => {
  try {
    return require('acorn');
  } catch {
    return require('/usr/share/nodejs/acorn');
  }
})();

const [input, output] = process.argv.slice(2);
const source = readFileSync(input, 'utf8');
const options = { ecmaVersion: 'latest', sourceType: 'script', allowHashBang: true };

// The parser's own tokens: it alone tells a regular expression from a division.
const tokensOf = (text) => {
  const tokens = [];
  acorn.parse(text, { ...options, onToken: tokens });
  return tokens.filter((token) => token.type !== acorn.tokTypes.eof);
};

let stripped = '';
let end = 0;
for (const token of tokensOf(source)) {
  const between = source.slice(end, token.start);
  if (/[\n\r\u2028\u2029]/.test(between)) stripped += '\n';
  else if (between.length > 0) stripped += ' ';
  stripped += source.slice(token.start, token.end);
  end = token.end;
}
stripped += '\n';

// What is shipped must still be a script, and the same one token for token.
const texts = (text) => tokensOf(text).map((token) => text.slice(token.start, token.end));
const before = texts(source);
const after = texts(stripped);
if (before.length !== after.length || before.some((token, i) => token !== after[i])) {
  throw new Error(`${input}: stripping changed its tokens`);
}
writeFileSync(output, stripped);
