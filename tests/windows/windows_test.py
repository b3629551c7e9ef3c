#!/usr/bin/env python3
"""The Windows programs under wine, as a player and a user of the engine tool have them:

    tests/windows/windows_test.py WINDOWS_BUILD NATIVE_BUILD

The zip holds what a player needs, the licence and the notices, and each program its icon,
version information and manifest; SHA256SUMS holds the zip's and the installer's sums. The
installer installs silently for the user alone, with a Start menu entry and an uninstaller
among the installed programs with its publisher, version and size; it will not replace a game
that runs, and an install to another folder removes the earlier one. Its pages, the licence
first, are in Czech or English as the system's language is. The installed game saves to
%APPDATA%\\dama, and the uninstaller removes every file it installed and keeps the saved game. A
game that cannot start says why in a message box (screenshots of it and of the installer's pages
go to NATIVE_BUILD/test-screens/windows). The engine tool from it counts, searches and plays as the
native one does. The game, unpacked from it into a folder of its own and started from an empty
one, shows its first screen, plays a move by clicks on an Xvfb server, saves on Esc, continues
at the next start, saves again when its window is closed, and its saved game continues on
Linux and back. One wine prefix serves the run."""

import glob
import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile
import zlib

WINDOWS_BUILD = NATIVE_BUILD = SOURCE = SCREENS = VERSION_OF_BUILD = ''
SCRATCH = ''      # this run's own folder: the wine prefix and every game folder
ENV = {}          # the environment every program of the run starts with


# The start position, A1 first, rank by rank: w a white man, b a black man, . an empty square.
START = ''.join('w' if r < 3 else 'b' if r > 4 else '.'
                for r in range(8) for f in range(8) if (r + f) % 2 == 0)
PIECES = {1: 'w', 5: 'b', 0: '.'}
COLOURS = {0xFFFFFF: 'w', 0x000000: 'b', 0xAA5500: '.'}
FACE, FRAME = 0xAA5555, (100, 25)   # boxes' face colour; a point of the board's frame
RECORD = 23                          # where the take-back record's decimal length starts
ROTATION, SIDE = 17, 14              # offsets of the orientation and the side to move


def saved_board(data):
    """The dark squares of a saved game's board, as START shows them."""
    digits = 0
    while chr(data[RECORD + digits]).isdigit():
        digits += 1
    board = data[RECORD + digits + 8:RECORD + digits + 8 + 83]
    return ''.join(PIECES.get(board[9 + 8 * r + f], '?')
                   for r in range(8) for f in range(8) if (r + f) % 2 == 0)


class Screen:
    """The root window as xwd takes it: only the pixels asked for are read."""

    def __init__(self, data):
        fields = struct.unpack('>25I', data[:100])
        self.data = data
        self.start = fields[0] + 12 * fields[19]
        self.line, self.step, self.little = fields[12], fields[11] // 8, fields[7] == 0
        self.width, self.height = fields[4], fields[5]

    def at(self, x, y):
        at = self.start + y * self.line + x * self.step
        b = self.data[at:at + self.step]
        if len(b) < 3:
            return None
        return b[2] << 16 | b[1] << 8 | b[0] if self.little else b[-3] << 16 | b[-2] << 8 | b[-1]


    def png(self, x, y, width, height):
        """The area as a PNG file's bytes, for a person to look at."""
        rows = b''.join(b'\0' + b''.join((self.at(x + i, y + j) or 0).to_bytes(3, 'big') for i in range(width))
                        for j in range(height))

        def chunk(kind, body):
            return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
        return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))


def resources(path):
    """A PE file's resources, {(type, name, language): bytes}."""
    data = read(path)
    pe = struct.unpack_from('<I', data, 0x3C)[0]
    sections, optional = struct.unpack_from('<H', data, pe + 6)[0], struct.unpack_from('<H', data, pe + 20)[0]
    for i in range(sections):
        name, _, address, _, raw = struct.unpack_from('<8sIIII', data, pe + 24 + optional + 40 * i)
        if name.rstrip(b'\0') == b'.rsrc':
            break
    else:
        return {}
    found = {}

    def walk(offset, path):
        named, numbered = struct.unpack_from('<HH', data, raw + offset + 12)
        for e in range(named + numbered):
            ident, target = struct.unpack_from('<II', data, raw + offset + 16 + 8 * e)
            if target & 0x80000000:
                walk(target & 0x7FFFFFFF, path + (ident,))
            else:
                at, size = struct.unpack_from('<II', data, raw + target)
                found[path + (ident,)] = data[raw + at - address:raw + at - address + size]
    walk(0, ())
    return found


def run(argv, **kw):
    return subprocess.run(argv, env=ENV, capture_output=True, timeout=kw.pop('timeout', 120), **kw)


def wine(*argv, **kw):
    return run(['wine', *argv], **kw)


class Window:
    """A game in its window: started, looked at, clicked, ended."""

    def __init__(self, argv, folder, **env):
        self.argv, self.folder, self.env = argv, folder, {**ENV, **env}

    def __enter__(self):
        self.log = open(os.path.join(SCRATCH, 'game.log'), 'ab')
        self.process = subprocess.Popen(self.argv, cwd=self.folder, env=self.env, stdout=self.log, stderr=self.log)
        try:
            self.find_window()
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *failure):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.log.close()

    def find_window(self):
        self.left = None
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and self.left is None and self.process.poll() is None:
            for window in self.xdotool('search', '--onlyvisible', '--name', '^d.+ma$').split():
                shape = dict(line.split('=') for line in
                             self.xdotool('getwindowgeometry', '--shell', window).split())
                if shape.get('WIDTH') == '640' and shape.get('HEIGHT') == '480':
                    self.window, self.left, self.top = window, int(shape['X']), int(shape['Y'])
            time.sleep(0.05)
        assert self.left is not None, 'no window of 640x480 came up'

    def xdotool(self, *argv):
        return run(['xdotool', *argv], timeout=30).stdout.decode()

    def screen(self):
        return Screen(run(['xwd', '-root', '-silent'], timeout=30).stdout)

    def pixel(self, screen, x, y):
        return screen.at(self.left + x, self.top + y)

    def area(self, screen, x1, y1, x2, y2):
        return [self.pixel(screen, x, y) for y in range(y1, y2 + 1) for x in range(x1, x2 + 1)]

    def board(self, screen, rotation):
        """The dark squares as the window shows them, A1 first."""
        squares = []
        for r in range(8):
            for f in range(8):
                if (r + f) % 2:
                    continue
                column, row = (f, r) if rotation == 11 else (7 - f, 7 - r)
                # Left of the middle, clear of the pointer a click leaves there.
                x, y = 55 + 50 * column, 405 - 50 * row
                squares.append(COLOURS.get(self.pixel(screen, x, y), '?'))
        return ''.join(squares)

    def wait_for(self, what, condition, seconds=60):
        """Watches the window until it shows what the condition asks for."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            screen = self.screen()
            if condition(screen):
                return screen
            assert self.process.poll() is None, f'the game ended, status {self.process.returncode}, waiting for {what}'
            time.sleep(0.05)
        raise AssertionError(f'the window never showed {what}')

    def key(self, name):
        self.xdotool('windowfocus', self.window)
        self.xdotool('key', name)

    def click(self, x, y):
        # From a step beside the place, as a hand does: a pointer that has not moved since the
        # game set its position presses where the game set it.
        x, y = self.left + x, self.top + y
        self.xdotool('mousemove', str(x - 3), str(y), 'mousemove', str(x), str(y), 'click', '1')

    def square(self, name, rotation=11):
        f, r = ord(name[0]) - ord('A'), int(name[1]) - 1
        if rotation != 11:
            f, r = 7 - f, 7 - r
        return 65 + 50 * f, 405 - 50 * r

    def past_intro(self):
        """The intro, then the board once the space bar passes it."""
        self.wait_for('the intro', lambda s: self.pixel(s, 140, 200) == FACE and self.pixel(s, *FRAME) == 0)
        self.key('space')
        self.wait_for('the board', lambda s: self.pixel(s, *FRAME) == FACE)

    def end(self, key='Escape'):
        """Esc (or closing the window) ends the game; the farewell box saves it."""
        self.key(key)
        status = self.process.wait(timeout=60)
        assert status == 0, f'the game ended with status {status}'


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def folder(name):
    path = os.path.join(SCRATCH, name)
    os.makedirs(path)
    return path


def artefact(kind):
    """dama-<version>-windows.zip or dama-<version>-setup.exe, the version the programs carry."""
    return os.path.join(WINDOWS_BUILD, f'dama-{VERSION_OF_BUILD}-{kind}')


def setUpModule():
    with zipfile.ZipFile(artefact('windows.zip')) as z:
        z.extractall(folder('unpacked'))


def unpacked(program):
    return os.path.join(SCRATCH, 'unpacked', 'dama', program)


class Engine(unittest.TestCase):
    def test_counts_searches_and_plays_as_the_native_tool(self):
        exe = unpacked('dama-engine.exe')
        perft = wine(exe, 'perft', 'start', '8')
        self.assertEqual(perft.returncode, 0, perft.stderr)
        self.assertEqual(perft.stdout.decode().split()[-1], '{"depth":8,"nodes":828783}')
        signature = wine(exe, 'bench', '--signature')
        self.assertEqual(signature.returncode, 0, signature.stderr)
        recorded = read(os.path.join(SOURCE, 'tests', 'tool', 'bench_signature.jsonl')).decode().splitlines()
        self.assertEqual(signature.stdout.decode().splitlines(), recorded)
        # Whole games through the game's own flow, saved game and all, in a folder of their own.
        games = ['selfplay', '--games', '2', '--time', '1', '--seed', '1']
        windows = wine(exe, *games, cwd=folder('selfplay'))
        self.assertEqual(windows.returncode, 0, windows.stderr)
        native = run([os.path.join(NATIVE_BUILD, 'dama-engine'), *games])
        self.assertEqual(windows.stdout.decode().splitlines()[-1], native.stdout.decode().splitlines()[-1])
        self.assertEqual(os.listdir(os.path.join(SCRATCH, 'selfplay')), [])


ICON, GROUP_ICON, VERSION, MANIFEST = 3, 14, 16, 24
UNINSTALL = r'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\cz.dama.dama'


def unix_path(variable):
    """A Windows folder of the prefix (%APPDATA%, ...) as a path here."""
    windows = wine('cmd', '/c', f'echo %{variable}%').stdout.decode().strip()
    return wine('winepath', '-u', windows).stdout.decode().strip()


INSTALLED = ['LICENSE.txt', 'NOTICES.txt', 'README.txt', 'dama-engine.exe', 'dama.exe', 'tarvik.obr',
             'uninstall.exe']


def registry(key):
    """The values of a registry key, {name: text, or number for a DWORD}; None when there is
    none. Exported, as reg's own listing is in the console's code page."""
    exported = os.path.join(SCRATCH, 'key.reg')
    target = wine('winepath', '-w', exported).stdout.decode().strip()
    if wine('reg', 'export', key, target, '/y').returncode != 0:
        return None
    values = {}
    for line in read(exported).decode('utf-16').splitlines():
        if m := re.fullmatch(r'"(.+?)"="(.*)"', line):
            values[m[1]] = re.sub(r'\\(.)', r'\1', m[2])
        elif m := re.fullmatch(r'"(.+?)"=dword:([0-9a-f]{8})', line):
            values[m[1]] = int(m[2], 16)
    os.remove(exported)
    return values


def window_named(title, seconds=60):
    """A visible window of the title. Compared here: xdotool matches its pattern with the title
    in the X server's own encoding, which has no Czech letters."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for window in run(['xdotool', 'search', '--onlyvisible', '--name', '.'], timeout=30).stdout.split():
            if run(['xdotool', 'getwindowname', window], timeout=30).stdout.decode().strip() == title:
                return window.decode()
        time.sleep(0.1)
    raise AssertionError(f'no window "{title}" came up')


def through_pages(program, language, caption, pages, shots):
    """Starts an installer or uninstaller in the language and takes each of its pages, which
    the window's title names, with Enter (I agree, Install, Close ...); each page's picture goes
    to SCREENS as shots-N.png for a person to read."""
    process = subprocess.Popen(['wine', program], env={**ENV, 'LANG': language, 'LC_ALL': language},
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        os.makedirs(SCREENS, exist_ok=True)
        for number, page in enumerate(pages):
            window = window_named(f'{caption}: {page}')
            shot = Screen(run(['xwd', '-id', window, '-silent'], timeout=30).stdout)
            with open(os.path.join(SCREENS, f'{shots}-{number}.png'), 'wb') as f:
                f.write(shot.png(0, 0, shot.width, shot.height))
            run(['xdotool', 'windowfocus', window], timeout=30)
            run(['xdotool', 'key', '--window', window, 'Return'], timeout=30)
        process.wait(timeout=60)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    run(['wineserver', '-w'])   # an uninstaller works on from a copy of itself


class Installer(unittest.TestCase):
    def setUp(self):
        self.setup = artefact('setup.exe')
        self.default = os.path.join(unix_path('LOCALAPPDATA'), 'Programs', 'dama')
        menu = os.path.join(unix_path('APPDATA'), 'Microsoft', 'Windows', 'Start Menu', 'Programs')
        self.entry = os.path.join(menu, 'dáma.lnk')
        self.saved = os.path.join(unix_path('APPDATA'), 'dama', 'TARVIK.DAT')

    def tearDown(self):
        listed = registry(UNINSTALL)
        if listed and 'InstallLocation' in listed:
            folder = wine('winepath', '-u', listed['InstallLocation']).stdout.decode().strip()
            wine(os.path.join(folder, 'uninstall.exe'), '/S')
            run(['wineserver', '-w'])

    def install(self, *argv, game_runs=False):
        status = wine(self.setup, '/S', *argv).returncode
        if not game_runs:
            run(['wineserver', '-w'])   # until every program of the prefix has ended
        return status

    def test_installs_for_the_user_starts_saves_and_uninstalls_keeping_the_game(self):
        manifest = resources(self.setup)[(MANIFEST, 1, 1033)].decode()
        self.assertIn('level="asInvoker"', manifest, 'no administrator rights')
        self.assertIn('true</dpiAware>', manifest, 'not DPI-aware')
        self.assertEqual(self.install(), 0)
        installed = self.default
        self.assertEqual(sorted(os.listdir(installed)), INSTALLED)
        with zipfile.ZipFile(artefact('windows.zip')) as z:
            for name in ('dama.exe', 'tarvik.obr', 'LICENSE.txt', 'NOTICES.txt'):
                self.assertEqual(read(os.path.join(installed, name)), z.read('dama/' + name), name)
        self.assertTrue(os.path.isfile(self.entry), 'no Start menu entry')
        listed = registry(UNINSTALL)
        for value in ('DisplayName', 'DisplayIcon', 'UninstallString', 'QuietUninstallString'):
            self.assertIn(value, listed)
        self.assertEqual(listed['DisplayVersion'], VERSION_OF_BUILD)
        self.assertEqual(listed['Publisher'], 'the dáma developers')
        # In KiB, as Windows reads it: the programs and the pictures.
        size = listed['EstimatedSize']
        files = sum(os.path.getsize(os.path.join(installed, f)) for f in INSTALLED)
        self.assertLessEqual(abs(size - files / 1024), 8, (size, files))

        # Started as the entry starts it, in its own folder; the game goes to the user's data.
        if os.path.exists(self.saved):
            os.remove(self.saved)
        with Window(['wine', os.path.join(installed, 'dama.exe')], installed) as game:
            game.past_intro()
            game.wait_for('the start position', lambda s: game.board(s, 11) == START)
            # While the game runs its program cannot be replaced: the installer stops, changing
            # nothing (silent, it has no one to ask to close the game).
            before = read(os.path.join(installed, 'uninstall.exe'))
            self.assertNotEqual(self.install(game_runs=True), 0, 'installed over the running game')
            self.assertEqual(read(os.path.join(installed, 'uninstall.exe')), before)
            self.assertEqual(sorted(os.listdir(installed)), INSTALLED)
            game.end()
        kept = read(self.saved)
        self.assertNotIn('TARVIK.DAT', os.listdir(installed))

        uninstaller = wine(os.path.join(installed, 'uninstall.exe'), '/S')
        self.assertEqual(uninstaller.returncode, 0)
        run(['wineserver', '-w'])   # the uninstaller works on from a copy of itself
        self.assertFalse(os.path.exists(installed), 'the installed files are not all gone')
        self.assertFalse(os.path.exists(self.entry), 'the Start menu entry stays')
        self.assertIsNone(registry(UNINSTALL), 'still listed among the programs')
        self.assertEqual(read(self.saved), kept, 'the saved game is the user\'s')

    def test_an_install_to_another_folder_takes_the_place_of_the_earlier_one(self):
        self.assertEqual(self.install(), 0)
        self.assertEqual(sorted(os.listdir(self.default)), INSTALLED)
        # A file of the user's own in the earlier folder stays, and so does the folder with it.
        mine = os.path.join(self.default, 'moje.pdn')
        with open(mine, 'w') as f:
            f.write('[Event "?"]\n')
        self.assertEqual(self.install(r'/D=C:\Hry\dama'), 0)
        moved = wine('winepath', '-u', r'C:\Hry\dama').stdout.decode().strip()
        self.assertEqual(sorted(os.listdir(moved)), INSTALLED)
        self.assertEqual(os.listdir(self.default), ['moje.pdn'], 'the earlier install was left')
        os.remove(mine)
        os.rmdir(self.default)
        self.assertEqual(registry(UNINSTALL)['InstallLocation'], r'C:\Hry\dama')
        self.assertTrue(os.path.isfile(self.entry))

    def test_pages_are_in_the_systems_language_the_licence_first(self):
        # The installer's pages: the licence, the folder, the end; the uninstaller's: the
        # confirmation, which says where the saved game stays, and the end.
        languages = {
            'cs_CZ.UTF-8': ('Instalace dáma', ['Licenční smlouva', 'Instalační složka', 'Dokončeno'],
                            'Odinstalace dáma', ['Potvrzení', 'Dokončeno']),
            'en_US.UTF-8': ('dáma Setup', ['License Agreement', 'Installation Folder', 'Completed'],
                            'dáma Uninstall', ['Confirmation', 'Completed'])}
        for language, (caption, pages, un_caption, un_pages) in languages.items():
            with self.subTest(language):
                through_pages(self.setup, language, caption, pages, f'installer-{language[:2]}')
                self.assertEqual(sorted(os.listdir(self.default)), INSTALLED)
                uninstaller = os.path.join(self.default, 'uninstall.exe')
                through_pages(uninstaller, language, un_caption, un_pages, f'uninstaller-{language[:2]}')
                self.assertFalse(os.path.exists(self.default))


class Checksums(unittest.TestCase):
    def test_sha256sums_names_the_zip_and_the_installer_with_their_sums(self):
        lines = read(os.path.join(WINDOWS_BUILD, 'SHA256SUMS')).decode().splitlines()
        sums = dict(reversed(line.split('  ', 1)) for line in lines)
        named = sorted(os.path.basename(artefact(kind)) for kind in ('setup.exe', 'windows.zip'))
        self.assertEqual(sorted(sums), named)
        for name, digest in sums.items():
            found = hashlib.sha256(read(os.path.join(WINDOWS_BUILD, name))).hexdigest()
            self.assertEqual(found, digest, name)


class Resources(unittest.TestCase):
    def test_each_program_has_its_icon_version_and_manifest(self):
        for program in ('dama.exe', 'dama-engine.exe'):
            with self.subTest(program):
                found = resources(unpacked(program))
                kinds = {kind: data for (kind, _, _), data in found.items()}
                self.assertTrue({ICON, GROUP_ICON, VERSION, MANIFEST} <= kinds.keys(), sorted(kinds))
                # The icon group lists the usual sizes, 256 written as 0.
                group = kinds[GROUP_ICON]
                count = struct.unpack_from('<H', group, 4)[0]
                self.assertEqual([group[6 + 14 * i] for i in range(count)], [16, 24, 32, 48, 64, 0])
                # Each string: its lengths and a type of 1 (text), the key, nulls, the value.
                words = [w for w in kinds[VERSION].decode('utf-16-le', errors='replace').split('\0') if w]
                strings = {words[i][words[i].index('\x01') + 1:]: words[i + 1]
                           for i in range(len(words) - 1) if '\x01' in words[i]}
                for field, value in (('FileVersion', '1.0'), ('ProductName', 'dáma'),
                                     ('LegalCopyright', '© 2026 the dáma developers, MIT licence'),
                                     ('OriginalFilename', program)):
                    self.assertEqual(strings.get(field), value, field)
                manifest = kinds[MANIFEST].decode()
                for setting in ('<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">'
                                'PerMonitorV2</dpiAwareness>',
                                '<activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings">'
                                'UTF-8</activeCodePage>', 'level="asInvoker"'):
                    self.assertIn(setting, manifest)


class Game(unittest.TestCase):
    def test_a_start_without_the_pictures_says_why_in_a_message_box(self):
        alone = folder('alone')
        shutil.copy(unpacked('dama.exe'), alone)
        log = open(os.path.join(SCRATCH, 'box.log'), 'wb')
        game = subprocess.Popen(['wine', 'dama.exe'], cwd=alone, env=ENV, stdout=subprocess.PIPE, stderr=log)
        try:
            box, deadline = None, time.monotonic() + 60
            while box is None and time.monotonic() < deadline and game.poll() is None:
                for window in run(['xdotool', 'search', '--onlyvisible', '--name', '^dáma$'], timeout=30).stdout.split():
                    shape = dict(line.split('=') for line in run(
                        ['xdotool', 'getwindowgeometry', '--shell', window], timeout=30).stdout.decode().split())
                    if shape['WIDTH'] != '640':
                        box = window.decode(), shape
                time.sleep(0.1)
            self.assertIsNotNone(box, 'no message box came up')
            window, shape = box
            x, y, width, height = (int(shape[k]) for k in ('X', 'Y', 'WIDTH', 'HEIGHT'))
            time.sleep(0.5)   # drawn by then
            shot = Screen(run(['xwd', '-root', '-silent'], timeout=30).stdout)
            os.makedirs(SCREENS, exist_ok=True)
            with open(os.path.join(SCREENS, 'message-box.png'), 'wb') as f:
                f.write(shot.png(x, y, width, height))
            # The error's red sign and the box's own face; OK ends the box and the program.
            area = [shot.at(x + i, y + j) for j in range(height) for i in range(width // 3)]
            self.assertTrue(any(p is not None and p >> 16 > 0xC0 and (p >> 8) & 0xFF < 0x60 for p in area),
                            'no error sign in the box')
            run(['xdotool', 'windowactivate', window], timeout=30)
            run(['xdotool', 'key', '--window', window, 'Return'], timeout=30)
            output, _ = game.communicate(timeout=60)
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()
            log.close()
        self.assertEqual(game.returncode, 1)
        self.assertEqual(output, b'Chyba pri nacteni dat ze souboru TARVIK.OBR')
        cause = [line for line in read(os.path.join(SCRATCH, 'box.log')).splitlines() if line.startswith(b'dama: ')]
        self.assertEqual(len(cause), 1, cause)
        # Where the file belongs, beside the program: never the build tree's folder.
        self.assertRegex(cause[0].decode(), r'^dama: [A-Z]:\\.*\\alone\\tarvik\.obr does not exist$')
        self.assertEqual(os.listdir(alone), ['dama.exe'])


    def test_zip_holds_the_programs_the_pictures_and_a_how_to(self):
        with zipfile.ZipFile(artefact('windows.zip')) as z:
            names = sorted(n for n in z.namelist() if not n.endswith('/'))
            self.assertEqual(names, ['dama/LICENSE.txt', 'dama/NOTICES.txt', 'dama/README.txt',
                                     'dama/dama-engine.exe', 'dama/dama.exe', 'dama/tarvik.obr'])
            self.assertIn(b'MIT License', z.read('dama/LICENSE.txt'))
            # No path of the machine that built them: the sources, the build trees, the cache
            # folder SDL2 was built in (a file's name in an assertion, a data folder).
            cache = os.environ.get('XDG_CACHE_HOME', os.path.expanduser('~/.cache'))
            for name in names:
                data = z.read(name)
                for path in (SOURCE, NATIVE_BUILD, WINDOWS_BUILD, cache):
                    for spelt in (path.encode(), path.encode('utf-16-le')):
                        self.assertNotIn(spelt, data, f'{name} names {path}')
            self.assertIn(b'SDL2 (zlib licence)', z.read('dama/NOTICES.txt'))
            self.assertEqual(z.read('dama/tarvik.obr'), read(os.path.join(NATIVE_BUILD, 'data', 'tarvik.obr')))
            self.assertIn(b'\r\n', z.read('dama/README.txt'), 'Notepad wants CRLF line ends')

    def test_saved_game_continues_on_windows_and_on_linux_and_back(self):
        exe = unpacked('dama.exe')
        empty = folder('empty')
        appdata = wine('cmd', '/c', 'echo %APPDATA%').stdout.decode().strip()
        unix_appdata = wine('winepath', '-u', appdata).stdout.decode().strip()
        saved = os.path.join(unix_appdata, 'dama', 'TARVIK.DAT')

        # The pictures beside the program, the saved game in the user's application data.
        with Window(['wine', exe], empty) as game:
            game.past_intro()
            game.wait_for('the start position', lambda s: game.board(s, 11) == START)
            # White's move text, in the lower player line, shows the square chosen.
            line = game.area(game.screen(), 532, 76, 589, 92)
            game.click(*game.square('C3'))
            game.wait_for('C3 chosen', lambda s: game.area(s, 532, 76, 589, 92) != line)
            game.click(*game.square('D4'))
            moved = START[:9] + '.' + START[10:13] + 'w' + START[14:]   # C3 emptied, D4 a white man
            # Black's men stay above rank 4: the answer moves one of them, and White's side is as left.
            answered = game.wait_for('Black\'s answer',
                                     lambda s: (b := game.board(s, 11))[:16] == moved[:16] and b.count('b') == 12
                                     and b[16:] != START[16:])
            on_screen = game.board(answered, 11)
            game.end()
        first = read(saved)
        # 23 bytes, "132", 2 + 6 + 83 + 133 bytes and "-752": no byte was made two.
        self.assertEqual(len(first), 254)
        self.assertEqual(first[RECORD:RECORD + 3], b'132')
        self.assertEqual((first[SIDE], first[ROTATION]), (1, 11))
        self.assertEqual(saved_board(first), on_screen)
        self.assertEqual(os.listdir(empty), [], 'nothing is written in the current folder')
        self.assertEqual(os.listdir(os.path.dirname(saved)), ['TARVIK.DAT'])

        # The next start continues; the board turned round, the window closed as Windows users
        # do, the second save replaces the first.
        with Window(['wine', exe], empty) as game:
            game.past_intro()
            game.wait_for('the saved game', lambda s: game.board(s, 11) == on_screen)
            game.click(535, 173)  # rotace
            game.wait_for('the board turned', lambda s: game.board(s, 9) == on_screen)
            game.end('alt+F4')
        second = read(saved)
        self.assertEqual(second[ROTATION], 9)
        self.assertEqual(second[SIDE:ROTATION] + second[ROTATION + 1:], first[SIDE:ROTATION] + first[ROTATION + 1:])
        self.assertEqual(os.listdir(os.path.dirname(saved)), ['TARVIK.DAT'])

        # On Linux, where a TARVIK.DAT in the current folder is the one played; and back.
        linux = folder('linux')
        shutil.copy(saved, linux)
        with Window([os.path.join(NATIVE_BUILD, 'dama')], linux, SDL_AUDIODRIVER='dummy') as game:
            game.past_intro()
            game.wait_for('the game saved on Windows', lambda s: game.board(s, 9) == on_screen)
            game.click(535, 173)
            game.wait_for('the board turned back', lambda s: game.board(s, 11) == on_screen)
            game.end()
        third = read(os.path.join(linux, 'TARVIK.DAT'))
        self.assertEqual(third[ROTATION], 11)
        self.assertEqual(third[SIDE:], first[SIDE:])

        back = folder('back')
        shutil.copy(os.path.join(linux, 'TARVIK.DAT'), back)
        with Window(['wine', exe], back) as game:
            game.past_intro()
            game.wait_for('the game saved on Linux', lambda s: game.board(s, 11) == on_screen)
            game.end()
        self.assertEqual(read(os.path.join(back, 'TARVIK.DAT'))[SIDE:], third[SIDE:])
        self.assertEqual(read(saved), second, 'the game in the current folder was the one played')


def start_display():
    """An Xvfb server of the run's own, kept from resetting when its last client leaves (the
    test's xdotool calls come and go); its number comes back on a pipe."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(['Xvfb', '-displayfd', str(write_end), '-screen', '0', '1024x768x24', '-nolisten', 'tcp',
                               '-noreset'],
                              pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        sys.exit('Xvfb did not start')
    return server, ':' + number


def remove_server_folder(prefix):
    """The wine server's socket folder for the prefix, which it may leave in the system's
    temporary folder when it is ended: its own folder there, or its part of the user's."""
    try:
        there = os.stat(prefix)
    except OSError:
        return
    name = f'server-{there.st_dev:x}-{there.st_ino:x}'
    for folder in glob.glob('/tmp/wine-*') + [f'/tmp/.wine-{os.getuid()}']:
        server = os.path.join(folder, name)
        if os.path.isdir(server):
            shutil.rmtree(server, ignore_errors=True)
            if folder != f'/tmp/.wine-{os.getuid()}' and not os.listdir(folder):
                os.rmdir(folder)


def main():
    global WINDOWS_BUILD, NATIVE_BUILD, SOURCE, SCRATCH, SCREENS, VERSION_OF_BUILD
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    WINDOWS_BUILD, NATIVE_BUILD = (os.path.abspath(p) for p in sys.argv[1:3])
    cache = read(os.path.join(WINDOWS_BUILD, 'CMakeCache.txt')).decode()
    VERSION_OF_BUILD = re.search(r'^CMAKE_PROJECT_VERSION:[A-Z]+=(.*)$', cache, re.M).group(1)
    SCREENS = os.path.join(NATIVE_BUILD, 'test-screens', 'windows')
    SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    SCRATCH = tempfile.mkdtemp(prefix='dama-windows-')
    server, display = start_display()
    ENV.update(os.environ, DISPLAY=display, WINEPREFIX=os.path.join(SCRATCH, 'wine'), WINEDEBUG='-all',
               # No offer to install .NET or a browser engine into the new prefix.
               WINEDLLOVERRIDES='mscoree=;mshtml=',
               XDG_DATA_HOME=os.path.join(SCRATCH, 'xdg'))
    passed = False
    try:
        run(['wineboot', '--init'], timeout=300)
        passed = unittest.main(argv=sys.argv[:1] + sys.argv[3:], exit=False, verbosity=2).result.wasSuccessful()
    finally:
        run(['wineserver', '-k'])
        remove_server_folder(ENV['WINEPREFIX'])
        server.terminate()
        try:
            server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()
        log = os.path.join(SCRATCH, 'game.log')
        if not passed and os.path.exists(log):
            sys.stderr.write('--- the games\' output, last part:\n' + read(log).decode(errors='replace')[-4000:])
        shutil.rmtree(SCRATCH, ignore_errors=True)
    sys.exit(0 if passed else 1)


if __name__ == '__main__':
    main()
