#!/usr/bin/env python3
"""Plays the browser build in headless Chromium with touch events, as a phone would:

  1. the page loads, a login by touch and keys (through the page's keyboard field, as a phone's
     keyboard types) reads the account's balance from the server; sound runs after the touch;
  2. PLAY opens the farm, a tap on a plot and a drag of a seed across three plots plants them;
  3. the page is reloaded (and the browser closed and started again on the same profile): after
     logging in again the three plots still grow their crop and the fourth is still bare;
  4. at a phone's size (landscape and portrait) the canvas fills the screen at the device's
     pixels, the page itself neither scrolls nor zooms, and a screenshot shows the farm;
  5. a browser without WebGL gets the page's message instead of the game.

    touch_test.py PAGE_DIR SERVER_BINARY [--shots DIR]

Exits 1 with the reason (and the screenshots in --shots) when a step fails.
"""
import argparse
import os
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser import Browser  # noqa: E402
from png_pixels import Picture  # noqa: E402

USER, PASSWORD, COINS = "lan", "lan-pass-1", 500
# Where things are at 1280x720 (CSS pixels = screen pixels at scale 1).
ACCOUNT_FIELD, PASSWORD_FIELD, ENTER = (640, 368), (640, 461), (755, 605)
PLAY = (640, 390)
PLOTS = [(135, 400), (247, 400), (358, 400)]
BARE_PLOT = (135, 497)
WHEAT_SEED = (337, 619)
STEP_SECONDS = 60  # a slow machine's software WebGL draws a frame every ~80 ms


class Failed(Exception):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def is_soil(c):
    r, g, b = c
    return 100 < r < 195 and 60 < g < 135 and 25 < b < 90 and r - g > 30


def is_cream(c):
    return c[0] > 235 and c[1] > 215 and 180 < c[2] < 215


def is_play_orange(c):
    return c[0] > 225 and 130 < c[1] < 190 and c[2] < 80


class Run:
    def __init__(self, page_dir, server, shots):
        self.shots = shots
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="velmora-web-"))
        self.processes = []
        db = self.work / "accounts.sqlite"
        subprocess.run([server, "user", "add", USER, PASSWORD, "--money", str(COINS), "--db", str(db)],
                       check=True, stdout=subprocess.DEVNULL)
        server_port, self.page_port = free_port(), free_port()
        self._start([server, "--port", str(server_port), "--db", str(db)], "listening on",
                    self.work / "server.log")
        here = pathlib.Path(__file__).resolve().parent
        self._start([sys.executable, str(here / "serve.py"), str(page_dir),
                     f"http://127.0.0.1:{server_port}", "--host", "127.0.0.1",
                     "--port", str(self.page_port)], "serving the game", self.work / "serve.log")
        self.url = f"http://127.0.0.1:{self.page_port}/?lang=en"
        self.profile = self.work / "profile"
        self.browser = None
        self.shot_number = 0

    def _start(self, args, ready_line, log):
        out = open(log, "w")
        process = subprocess.Popen(args, stdout=out, stderr=subprocess.STDOUT)
        self.processes.append(process)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if ready_line in log.read_text():
                return
            if process.poll() is not None:
                raise Failed(f"{args[0]} stopped: {log.read_text()[-500:]}")
            time.sleep(0.05)
        raise Failed(f"{args[0]} did not start within 20 s")

    def close(self, passed):
        if self.browser:
            self.browser.close()
        for p in self.processes:
            p.terminate()
            p.wait(timeout=10)
        # A failed run keeps the servers' logs and the browser profile to look at.
        if passed:
            shutil.rmtree(self.work, ignore_errors=True)
        else:
            print(f"web touch test: logs and profile kept in {self.work}", file=sys.stderr)

    # --- looking ---
    def shot(self, name):
        self.shot_number += 1
        path = self.shots / f"{self.shot_number:02d}-{name}.png"
        self.browser.screenshot(str(path))
        return Picture(str(path))

    def screen(self):
        # Whole screenshots only: one of a clipped part taken while the page is busy (loading,
        # building a scene) can leave headless Chromium drawing the canvas shifted.
        path = self.work / "screen.png"
        self.browser.screenshot(str(path))
        return Picture(str(path))

    def wait_for(self, what, centre, test, share=0.6, timeout=STEP_SECONDS, half=12):
        deadline = time.monotonic() + timeout
        x, y = centre
        while time.monotonic() < deadline:
            try:
                p = self.screen()
            except (RuntimeError, TimeoutError):  # the page is being swapped in after a load
                self.browser.pump(0.4)
                continue
            if p.count(x, y, half, test) >= share * (2 * half) ** 2:
                return
            self.browser.pump(0.4)
        self.shot("timeout")
        raise Failed(f"{what} did not show within {timeout} s (see {self.shots})")

    # --- playing ---
    def start_browser(self):
        self.browser = Browser(str(self.profile), 1280, 720)
        self.browser.open(self.url)

    def sign_in(self, balance_read):
        """Logs in from the login panel, or (a session kept from before) waits for the game to
        sign in by itself; balance_read(coins) says whether the balance it read is right."""
        b = self.browser
        b.console.clear()
        logged_in = False
        deadline = time.monotonic() + STEP_SECONDS
        while True:
            screen = self.screen_or_none()
            if screen and screen.count(640, 529, 12, is_cream) > 0.6 * 24 * 24:
                self.log_in()
                logged_in = True
                break
            if screen and screen.count(500, 425, 12, is_play_orange) > 0.6 * 24 * 24:
                break  # signed in with the kept session
            if time.monotonic() > deadline:
                self.shot("timeout")
                raise Failed("neither the login panel nor the main menu showed")
            b.pump(0.4)
        deadline = time.monotonic() + STEP_SECONDS
        while not any(balance_read(c) for c in self.balances_read()):
            if time.monotonic() > deadline:
                self.shot("login")
                raise Failed(f"no right balance read from the account server after signing in "
                             f"(read: {self.balances_read() or 'none'})")
            b.pump(0.3)
        self.wait_for("the main menu's PLAY", (500, 425), is_play_orange)
        return logged_in

    def screen_or_none(self):
        try:
            return self.screen()
        except (RuntimeError, TimeoutError):  # the page is being swapped in after a load
            return None

    def log_in(self):
        b = self.browser
        b.touch(*ACCOUNT_FIELD)
        b.pump(0.3)
        # A phone shows its keyboard only for a field of the page: the hidden one has focus.
        if b.evaluate("document.activeElement && document.activeElement.id") != "keyboard":
            raise Failed("a tap on the account field did not give the page's keyboard field focus")
        # The game's sound plays through the page's audio context, running after a touch.
        audio = b.evaluate("(() => { const a = Module.SDL2 && Module.SDL2.audioContext;"
                           " return a ? a.state : 'no audio context'; })()")
        if audio != "running":
            raise Failed(f"the page's sound is not running after a touch ({audio})")
        b.type_text(USER)
        b.touch(*PASSWORD_FIELD)
        b.pump(0.3)
        b.type_text(PASSWORD)
        b.touch(*ENTER)

    def balances_read(self):
        # The account client logs each answer; the balance is the one made of digits only.
        answers = [text.rsplit("Response: ", 1)[1] for _, text in self.browser.console
                   if "Response: " in text]
        return [int(a) for a in answers if a.isdigit()]

    def open_farm(self):
        self.browser.touch(*PLAY)
        self.wait_for("the farm's bare plots", BARE_PLOT, is_soil)
        self.browser.pump(1.5)  # the night overlay fades

    def plot_is_bare(self, picture, plot):
        x, y = plot
        return picture.count(x, y, 20, is_soil) > 0.8 * 40 * 40

    @staticmethod
    def changed(centre, before, now, half=12, share=0.3):
        x0, y0 = centre[0] - half, centre[1] - half
        differing = sum(1 for y in range(y0, y0 + 2 * half) for x in range(x0, x0 + 2 * half)
                        if now.at(x, y) != before.at(x, y))
        return differing >= share * (2 * half) ** 2

    def plant(self):
        # The farm takes taps once its start is over; until the seed bar shows, tap again.
        b = self.browser
        before = self.screen()
        opened = False
        for _ in range(6):
            b.touch(*PLOTS[0])
            deadline = time.monotonic() + 4
            while not opened and time.monotonic() < deadline:
                b.pump(0.3)
                opened = self.changed(WHEAT_SEED, before, self.screen())
            if opened:
                break
        else:
            self.shot("no-seed-bar")
            raise Failed("a tap on an empty plot did not open the seed bar")
        b.pump(0.5)
        self.shot("seed-bar")
        sx, sy = WHEAT_SEED
        b.swipe([(sx, sy), (sx, sy - 14), (sx, sy - 50)] + PLOTS, step=0.2)
        b.pump(2)

    def check_planted(self, when):
        picture = self.shot(f"farm-{when}")
        for plot in PLOTS:
            if self.plot_is_bare(picture, plot):
                raise Failed(f"{when}: the plot at {plot} is bare, a crop was expected")
        if not self.plot_is_bare(picture, BARE_PLOT):
            raise Failed(f"{when}: the plot at {BARE_PLOT} was never planted but is not bare")

    def check_phone(self, width, height, scale, name):
        b = self.browser
        b.page("Emulation.setDeviceMetricsOverride", width=width, height=height,
               deviceScaleFactor=scale, mobile=True)
        b.pump(2)
        facts = b.evaluate(
            "(() => { const c = document.getElementById('canvas'); const r = c.getBoundingClientRect();"
            " return [c.width, c.height, Math.round(r.width), Math.round(r.height),"
            " document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight,"
            " innerWidth, innerHeight, getComputedStyle(document.body).touchAction]; })()")
        canvas_w, canvas_h, css_w, css_h, scroll_w, scroll_h, inner_w, inner_h, touch = facts
        if (css_w, css_h) != (inner_w, inner_h):
            raise Failed(f"{name}: the canvas is {css_w}x{css_h} CSS pixels on a {inner_w}x{inner_h} screen")
        if abs(canvas_w - round(width * scale)) > 1 or abs(canvas_h - round(height * scale)) > 1:
            raise Failed(f"{name}: the canvas draws {canvas_w}x{canvas_h} pixels, "
                         f"the phone has {round(width * scale)}x{round(height * scale)}")
        if scroll_w > inner_w or scroll_h > inner_h:
            raise Failed(f"{name}: the page scrolls ({scroll_w}x{scroll_h} on {inner_w}x{inner_h})")
        if touch != "none":
            raise Failed(f"{name}: the page lets the browser pan and zoom (touch-action {touch})")
        picture = self.shot(name)
        corner, middle = picture.at(5, 5), picture.at(picture.width // 2, picture.height // 2)
        if corner == middle:
            raise Failed(f"{name}: the screenshot looks blank")


def check_without_webgl(run):
    browser = Browser(str(run.work / "no-webgl"), 1280, 720, extra_args=("--disable-webgl",))
    try:
        browser.open(run.url)
        deadline = time.monotonic() + 20
        text = ""
        while time.monotonic() < deadline and "WebGL" not in text:
            browser.pump(0.5)
            try:
                text = browser.evaluate("document.getElementById('problem').textContent") or ""
            except (RuntimeError, TimeoutError):
                continue
        if "WebGL" not in text:
            raise Failed(f"without WebGL the page did not say so (it shows: {text!r})")
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page_dir", type=pathlib.Path)
    parser.add_argument("server")
    parser.add_argument("--shots", type=pathlib.Path)
    options = parser.parse_args()
    for name in ("index.html", "index.js", "index.wasm", "index.data"):
        if not (options.page_dir / name).is_file():
            print(f"web touch test: {options.page_dir / name} is missing (./velmora web)", file=sys.stderr)
            return 1
    shots = options.shots or pathlib.Path(tempfile.mkdtemp(prefix="velmora-web-shots-"))
    shots.mkdir(parents=True, exist_ok=True)
    started = time.monotonic()
    run = None
    passed = False
    try:
        run = Run(options.page_dir, options.server, shots)
        run.start_browser()
        if not run.sign_in(lambda coins: coins == COINS):
            raise Failed("a new browser profile was signed in without the login panel")
        run.open_farm()
        first = run.shot("farm-first")
        if not all(run.plot_is_bare(first, p) for p in PLOTS):
            raise Failed("a new farm's plots are not bare")
        run.plant()
        run.check_planted("planted")

        # What the page stored survives a reload...
        # The seeds were paid for on the server: later logins read less than the first.
        run.browser.reload()
        run.sign_in(lambda coins: coins < COINS)
        run.open_farm()
        run.check_planted("after-reload")
        # ...and the browser closing and starting again on the same profile.
        run.browser.close()
        run.browser = None
        run.start_browser()
        run.sign_in(lambda coins: coins < COINS)
        run.open_farm()
        run.check_planted("after-restart")

        run.check_phone(844, 390, 3, "phone-landscape")
        run.check_phone(390, 844, 3, "phone-portrait")
        check_without_webgl(run)
        passed = True
    except Failed as failure:
        print(f"web touch test FAILED: {failure}", file=sys.stderr)
        if run and run.browser:
            for kind, text in run.browser.console[-20:]:
                print(f"  console {kind}: {text}", file=sys.stderr)
        return 1
    finally:
        if run:
            run.close(passed)
    print(f"web touch test: login, planting by touch, reload and restart kept the crop, "
          f"phone sizes fit, no WebGL is told ({time.monotonic() - started:.0f} s; screenshots in {shots})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
