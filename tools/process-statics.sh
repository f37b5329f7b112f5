#!/bin/bash
# Usage: tools/process-statics.sh [--check]
# Lists the mutable statics of src/: function-local and class statics, and variables at file or
# namespace scope (constants left out), one `path:line:declaration` a line. A run's state lives in
# its engine or its RunContext, so what this finds is process state, and each must be named, with
# why, in CONVENTIONS.md ("Process state"). With --check it prints what is found and not named
# there, and what is named there and no longer found, and exits 1 if there is either.
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root" || exit 2

statics() {
  {
    # Indented: function-local statics and static data members.
    grep -rnP '^\s+static\s+(?!(const|constexpr|inline\s+const|inline\s+constexpr)\b)[^()]*?[\w\]]\s*(=[^;]*|\{[^}]*\})?;' src
    # At file or namespace scope (the code indents nothing inside a namespace).
    grep -rnP '^(?:static\s+|inline\s+|thread_local\s+)*+(?!(const|constexpr|using|typedef|namespace|class|struct|enum|template|return|extern|friend|union|static_assert)\b)[A-Za-z_][\w:<>,\s\*&]*[\s\*&:]\**\w+(\[[^\]]*\])?\s*(=[^;]*|\{[^}]*\})?;\s*(//.*)?$' src
  } | sort -t: -k1,1 -k2,2n
}

# path<TAB>name for each static found.
found() {
  statics | sed -E 's/^([^:]+):[0-9]+:(.*)$/\1\t\2/' |
    sed -E 's/[[:space:]]*(\/\/.*)?$//; s/[[:space:]]*(=.*|\{.*\})?;$//; s/(\[[^]]*\])$//' |
    sed -E 's/^([^\t]+)\t.*[^A-Za-z0-9_]([A-Za-z_][A-Za-z0-9_]*)$/\1\t\2/' | sort -u
}

# path<TAB>name for each name CONVENTIONS.md gives in its "Process state" list: items
# "- `src/path`: `name`, `name` — why", which may go on over indented lines.
named() {
  sed -n '/^## Process state/,/^## /p' CONVENTIONS.md |
    awk '/^- /{if (item) print item; item=$0; next} /^  /{if (item) item=item " " substr($0, 3); next}
         {if (item) print item; item=""} END{if (item) print item}' | grep -E '^- `src/' |
    while IFS= read -r line; do
      path=$(sed -E 's/^- `([^`]+)`.*/\1/' <<<"$line")
      names=$(sed -E 's/^- `[^`]+`:([^—]*).*/\1/' <<<"$line" | grep -oE '`[A-Za-z_][A-Za-z0-9_]*`' | tr -d '`')
      for n in $names; do printf '%s\t%s\n' "$path" "$n"; done
    done | sort -u
}

if [ "${1:-}" != "--check" ]; then statics; exit 0; fi
rc=0
unnamed=$(comm -23 <(found) <(named))
gone=$(comm -13 <(found) <(named))
if [ -n "$unnamed" ]; then echo "mutable statics CONVENTIONS.md does not name:"; echo "$unnamed"; rc=1; fi
if [ -n "$gone" ]; then echo "named in CONVENTIONS.md and no longer found:"; echo "$gone"; rc=1; fi
exit $rc
