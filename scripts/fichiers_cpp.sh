#!/usr/bin/env bash
# Les fichiers C++ du dépôt (suivis ou nouveaux, hors dossiers ignorés), un par ligne,
# pour formater.sh et verifier_format.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files --cached --others --exclude-standard -- \
  'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'fuzz/*.cpp' 'fuzz/*.h' 'bench/*.cpp' 'outils/*.cpp' |
  while IFS= read -r f; do [ -f "$f" ] && printf '%s\n' "$f"; done
