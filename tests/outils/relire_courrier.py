#!/usr/bin/env python3
# Relit des messages livrés (Maildir) ou inscrits (mbox) avec le parseur de Python, sans
# rien partager avec le programme : une ligne "clé valeur-hexadécimale" par champ.
#   relire_courrier.py --maildir DOSSIER | --mbox FICHIER
import email
import email.policy
import email.utils
import mailbox
import os
import re
import sys


def hexa(texte):
    if isinstance(texte, str):
        texte = texte.encode("utf-8")
    return texte.hex()


def decrire(brut):
    print("message")
    entetes, _, _ = brut.partition(b"\n\n")
    print("ascii", 1 if all(o < 0x80 for o in entetes) else 0)
    print("ligne-max", max(len(l.rstrip(b"\r")) for l in brut.split(b"\n")))
    m = email.message_from_bytes(brut, policy=email.policy.default)
    print("entetes", hexa(",".join(m.keys())))
    print("id", hexa(m.get("Message-ID", "")))
    print("sujet", hexa(str(m.get("Subject", ""))))
    nom, adresse = email.utils.parseaddr(str(m.get("From", "")))
    print("de", hexa(adresse))
    print("nom-de", hexa(nom))
    print("reponse", hexa(email.utils.parseaddr(str(m.get("Reply-To", "")))[1]))
    print("a", hexa(",".join(a for _, a in email.utils.getaddresses(m.get_all("To", [])))))
    print("mime-version", hexa(str(m.get("MIME-Version", ""))))
    print("date", 1 if m.get("Date") is not None and m["Date"].datetime is not None else 0)
    corps = m.get_body(preferencelist=("plain",))
    print("corps", hexa(corps.get_content() if corps is not None else ""))
    print("charset", hexa(corps.get_content_charset() or "" if corps is not None else ""))
    for piece in m.iter_attachments():
        print("piece-nom", hexa(piece.get_filename() or ""))
        print("piece-codage", hexa(str(piece.get("Content-Transfer-Encoding", ""))))
        print("piece", piece.get_payload(decode=True).hex())
    print("fin")


def main():
    if sys.argv[1] == "--maildir":
        dossier = os.path.join(sys.argv[2], "new")
        for nom in sorted(os.listdir(dossier)):
            with open(os.path.join(dossier, nom), "rb") as f:
                decrire(f.read())
    else:
        boite = mailbox.mbox(sys.argv[2], create=False)
        for cle in boite.keys():
            # mboxrd : un ">" de moins devant ">From ", ">>From "...
            decrire(re.sub(rb"(?m)^>(>*From )", rb"\1", boite.get_bytes(cle)))


main()
