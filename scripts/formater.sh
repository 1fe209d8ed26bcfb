#!/usr/bin/env bash
# Met les fichiers C++ au format de .clang-format (clang-format 14, installé s'il manque).
#     ./scripts/formater.sh [fichier...]    (sans argument : tout src/, tests/, fuzz/, bench/, outils/)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || bash scripts/installer.sh clang-format
if [ $# -gt 0 ]; then
  clang-format -i --style=file "$@"
else
  bash scripts/fichiers_cpp.sh | xargs -r -d '\n' clang-format -i --style=file
fi
