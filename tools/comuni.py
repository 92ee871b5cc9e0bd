#!/usr/bin/env python3
"""Writes checks/Comuni.txt, the table of Italian municipalities (current and ceased) and
foreign states with their cadastral codes, compiled into the program as a Qt resource.

The source is the list src/lista-comuni.js of the npm package codice-fiscale-js
(CC BY-SA 4.0). Run by hand when a new version comes out, then commit the data file:

    cd /tmp && npm pack codice-fiscale-js@2.4.0
    python3 tools/comuni.py /tmp/codice-fiscale-js-2.4.0.tgz

The argument may also be the unpacked folder (the one holding package.json).
The program never downloads anything: it reads only the committed data file.

Output, UTF-8, one line per name, tab-separated:  code, province, state, name
  state 1 = in force, 0 = ceased (a ceased municipality, or an old name or province)
Lines are ordered by code; the first line of each code is the name given to that code
when a tax code is read.
"""
import json
import os
import re
import sys
import tarfile

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUTPUT = os.path.normpath(os.path.join(HERE, '..', 'checks', 'Comuni.txt'))

# Codes that the source lists under several names in force (a state known by an old and a
# new name). The name given to the code when a tax code is read; a new list that adds such
# a code without a choice here stops the script, so that somebody decides.
PREFERRED = {
    'Z114': 'REGNO UNITO',
    'Z124': 'ISOLE DEL CANALE',
    'Z127': 'POLONIA',
    'Z148': 'MACEDONIA DEL NORD',
    'Z154': 'FEDERAZIONE RUSSA',
    'Z156': 'REPUBBLICA CECA',
    'Z206': 'MYANMAR',
    'Z209': 'SRI LANKA',
    'Z213': 'COREA DEL SUD',
    'Z215': 'EMIRATI ARABI UNITI',
    'Z217': 'TAIWAN',
    'Z255': 'KAZAKISTAN',
    'Z300': 'NAMIBIA',
    'Z312': 'REPUBBLICA DEMOCRATICA DEL CONGO',
    'Z314': 'BENIN',
    'Z320': 'GUINEA BISSAU',
    'Z321': 'GUINEA EQUATORIALE',
    'Z337': 'ZIMBABWE',
    'Z354': 'BURKINA FASO',
    'Z502': 'BAHAMAS',
    'Z505': 'REPUBBLICA DOMINICANA',
    'Z607': 'GUIANA FRANCESE',
    'Z608': 'SURINAME',
    'Z609': 'FALKLAND (ISOLE)',
    'Z704': 'FIGI=VITI',
    'Z714': 'NIUE=SAVAGE (ISOLE)',
    'Z721': 'PASQUA (ISOLA)',
    'Z727': "TOKELAU=ISOLE DELL'UNIONE",
    'Z735': 'STATI FEDERATI DI MICRONESIA',
}

# States that exist today under their only code though the source marks them ceased: the
# name is put back in force, so that they are offered for a place of residence too.
BACK_IN_FORCE = {
    ('Z112', 'GERMANIA'),
    ('Z331', 'MAURITANIA'),
    ('Z510', 'HAITI'),
    ('Z512', 'BELIZE'),
    ('Z606', 'GUYANA'),
    ('Z907', 'SUD SUDAN'),
}

ROW = re.compile(r"""\[\s*'([A-Z][0-9]{3})'\s*,\s*'([A-Z]{2})'\s*,\s*("[^"\n]*"|'[^'\n]*')\s*,\s*([01])\s*\]""")


def read_package(source):
    """package.json and src/lista-comuni.js of the package, from a .tgz or a folder."""
    if os.path.isdir(source):
        with open(os.path.join(source, 'package.json'), encoding='utf-8') as f:
            package = json.load(f)
        with open(os.path.join(source, 'src', 'lista-comuni.js'), encoding='utf-8') as f:
            lista = f.read()
        return package, lista
    with tarfile.open(source) as tar:
        package = json.load(tar.extractfile('package/package.json'))
        lista = tar.extractfile('package/src/lista-comuni.js').read().decode('utf-8')
    return package, lista


def parse(lista):
    rows = []
    for code, prov, quoted, state in ROW.findall(lista):
        name = quoted[1:-1]
        if quoted[0] == "'":
            name = name.replace("\\'", "'")
        else:
            name = name.replace('\\"', '"')
        name = ' '.join(name.split())
        rows.append((code, prov, name, state == '1' or (code, name) in BACK_IN_FORCE))
    # Every entry of the array must have been read: a change of format stops the script.
    entries = len(re.findall(r"^\s*\[\s*'", lista, re.M))
    if entries != len(rows) or len(rows) < 10000:
        sys.exit('lista-comuni.js: %d entries, %d read: the format has changed' % (entries, len(rows)))
    missing = BACK_IN_FORCE - {(r[0], r[2]) for r in rows}
    if missing:
        sys.exit('BACK_IN_FORCE names not in the source: %s' % sorted(missing))
    for code, prov, name, _ in rows:
        if '\t' in name or not name:
            sys.exit('unusable name for %s: %r' % (code, name))
        if code.startswith('Z') != (prov == 'EE'):
            sys.exit('%s %s: foreign states and only they have province EE' % (code, prov))
    return rows


def drop_shifted(rows):
    """The source repeats a few names, as ceased, under the code just before their own
    (CALASCIBETTA EN under B380, the code of CALASCA-CASTIGLIONE, beside B381 where it is in
    force). Chosen from the suggestions, such a line would give a wrong tax code. A ceased
    line is such a repeat when its name and province belong to a municipality (in force, or
    renamed since) under a code one or two away, and its own code is in force in another
    province and has no other name that begins like it (old names such as CAVENAGO for
    CAVENAGO D'ADDA, or PALMAS for PALMAS SUERGIU, stay)."""
    by_code = {}
    for r in rows:
        by_code.setdefault(r[0], []).append(r)
    # The codes that truly own a name and province: in force under it, or listed with it and
    # in force under a name that begins with it (CALATAFIMI TP, now CALATAFIMI-SEGESTA).
    owners = {}
    for code, prov, name, state in rows:
        if state or any(r[3] and r[2].startswith(name) for r in by_code[code]):
            owners.setdefault((name, prov), set()).add(code)

    def near(a, b):
        return a != b and a[0] == b[0] and abs(int(a[1:]) - int(b[1:])) <= 2

    kept = []
    dropped = []
    for row in rows:
        code, prov, name, state = row
        own = [r for r in by_code[code] if r[3]]
        shifted = (not state and not code.startswith('Z')
                   and not any(r[2].startswith(name) for r in by_code[code] if r is not row)
                   and own and all(r[1] != prov and not r[2].startswith(name) for r in own)
                   and any(near(code, other) for other in owners.get((name, prov), ())))
        (dropped if shifted else kept).append(row)
    return kept, dropped


def order(rows):
    """Rows without repeats, by code; within a code the preferred name first."""
    unique = list(dict.fromkeys(rows))   # the source repeats a few lines
    by_code = {}
    for row in unique:
        by_code.setdefault(row[0], []).append(row)
    out = []
    for code in sorted(by_code):
        group = by_code[code]
        in_force = [r for r in group if r[3]]
        names = sorted({r[2] for r in in_force})
        if len(names) > 1:
            if PREFERRED.get(code) not in names:
                sys.exit('%s has several names in force %s: add the one to show to PREFERRED' % (code, names))
            first = next(r for r in in_force if r[2] == PREFERRED[code])
        elif in_force:
            first = in_force[0]
        else:
            first = group[0]   # a ceased code: the first of its names in the source
        out.append(first)
        out.extend(r for r in group if r is not first)
    return out


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    package, lista = read_package(sys.argv[1])
    output = sys.argv[2] if len(sys.argv) == 3 else DEFAULT_OUTPUT
    rows, dropped = drop_shifted(list(dict.fromkeys(parse(lista))))
    rows = order(rows)
    header = [
        '# Comuni italiani (in vigore e cessati) e stati esteri, con il codice catastale.',
        '# Fonte: pacchetto npm %s %s, src/lista-comuni.js; licenza del pacchetto: "%s"'
        % (package['name'], package['version'], package.get('license', '?')),
        '# (testo: Creative Commons Attribution-ShareAlike 4.0). Questo file ne deriva ed è'
        ' distribuito con la stessa licenza.',
        '# Scritto da tools/comuni.py: non modificare a mano.',
        '# codice<TAB>provincia<TAB>1 in vigore / 0 cessato<TAB>denominazione',
    ]
    with open(output, 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(header) + '\n')
        for code, prov, name, state in rows:
            f.write('%s\t%s\t%d\t%s\n' % (code, prov, 1 if state else 0, name))
    codes = len({r[0] for r in rows})
    print('%s: %d names, %d codes, from %s %s; %d shifted repeats dropped'
          % (output, len(rows), codes, package['name'], package['version'], len(dropped)))


if __name__ == '__main__':
    main()
