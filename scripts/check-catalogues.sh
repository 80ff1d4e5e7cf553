#!/usr/bin/env bash
# Checks the message catalogues: each po/<code>.po passes `msgfmt --check`
# (syntax, header, each c-format placeholder, line breaks at both ends,
# one access-key mark "&" where the English has one), holds every text of
# the template po/sh3tools.pot, translated and none fuzzy; and the template
# holds every text the sources look up by a literal (Tr("...")).
# usage: scripts/check-catalogues.sh [SOURCE]
set -euo pipefail
cd "${1:-.}"
template=po/sh3tools.pot
failed=0
fail() {
  echo "$*" >&2
  failed=1
}

for po in po/*.po; do
  msgfmt --check --check-accelerators='&' -o /dev/null "$po" || fail "$po: msgfmt --check failed"
  msgcmp "$po" "$template" || fail "$po: lacks texts of $template"
  untranslated=$(msgattrib --untranslated --no-obsolete "$po" | grep -c '^msgid ' || true)
  # The header is the one "untranslated" entry msgattrib may print.
  [ "$untranslated" -le 1 ] || fail "$po: $((untranslated - 1)) texts not translated"
  fuzzy=$(msgattrib --only-fuzzy --no-obsolete "$po" | grep -c '^msgid ' || true)
  [ "$fuzzy" -eq 0 ] || fail "$po: $fuzzy fuzzy texts"
done

looked_up=$(mktemp)
trap 'rm -f "$looked_up"' EXIT
git ls-files '*.cpp' '*.h' | grep -v '/tests/' |
  xargs xgettext --keyword=Tr --language=C++ --from-code=UTF-8 --no-wrap -o "$looked_up" 2>/dev/null
if [ -s "$looked_up" ]; then
  # msgcmp names each text missing from the template (and, as a warning,
  # each the sources look up only through a variable: the layouts').
  if ! report=$(msgcmp --use-untranslated "$template" "$looked_up" 2>&1); then
    grep -v 'warning' <<<"$report" >&2 || true
    fail "$template lacks texts the sources look up"
  fi
fi

[ "$failed" -eq 0 ] && echo "catalogues fine ($(ls po/*.po | wc -l) languages)"
exit "$failed"
