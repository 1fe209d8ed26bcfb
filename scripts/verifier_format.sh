#!/usr/bin/env bash
# Vérifie que les fichiers C++ suivent .clang-format sans rien modifier : nomme chaque
# fichier qui s'en écarte et finit en erreur s'il y en a un.
#     ./scripts/verifier_format.sh [fichier...]    (sans argument : tous les fichiers C++)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || bash scripts/installer.sh clang-format
if [ $# -gt 0 ]; then
  fichiers=("$@")
else
  mapfile -t fichiers < <(bash scripts/fichiers_cpp.sh)
fi
ecarts=0
for f in "${fichiers[@]}"; do
  if ! clang-format --style=file "$f" | cmp -s - "$f"; then
    echo "Format à revoir : $f (./scripts/formater.sh $f)"
    ecarts=$((ecarts + 1))
  fi
done
if [ "$ecarts" -gt 0 ]; then
  echo "$ecarts fichier(s) hors format sur ${#fichiers[@]}."
  exit 1
fi
echo "Format correct : ${#fichiers[@]} fichier(s)."
