#!/usr/bin/env python3
"""The journey planner in a real browser: headless Chromium, driven by
Selenium, in front of a Trasomat on the sample timetable and a trasomat-web of
this build, all on loopback ports they choose themselves.

Types "horovice" and "praha", picks the suggestions, searches and reads the
journeys; then the same at 390x844 like a phone, and once more with scripts
off, as a plain form. Screenshots go to --screenshots. Exits 77 (skipped) when
Chromium, its driver or Debian's python3-selenium is missing."""

import argparse
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time

SKIPPED = 77
START_SECONDS = 15
WAIT_SECONDS = 10
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


def read_line_matching(process, pattern, seconds):
    """The first match of `pattern` in the process's output lines, or None."""
    deadline = time.monotonic() + seconds
    buffer = b""
    while time.monotonic() < deadline:
        ready, _, _ = select.select([process.stdout], [], [], max(0.0, deadline - time.monotonic()))
        if not ready:
            break
        chunk = os.read(process.stdout.fileno(), 4096)
        if not chunk:
            break
        buffer += chunk
        while b"\n" in buffer:
            line, buffer = buffer.split(b"\n", 1)
            found = re.search(pattern, line.decode("utf-8", "replace"))
            if found:
                return found
    return None


def drain(process):
    """Keeps reading what the process writes, so that it never blocks on a full pipe."""
    def run():
        while os.read(process.stdout.fileno(), 4096):
            pass
    threading.Thread(target=run, daemon=True).start()


def start(command, directory, pattern):
    environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    process = subprocess.Popen(command, cwd=directory, env=environment, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    found = read_line_matching(process, pattern, START_SECONDS)
    if not found:
        stop(process)
        raise AssertionError(f"{command[0]} did not start")
    drain(process)
    return process, int(found.group(1))


def stop(process):
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout=5)


class Page:
    """The planner's page in one browser."""

    def __init__(self, browser, base, screenshots):
        from selenium.webdriver.common.by import By
        from selenium.webdriver.support.ui import WebDriverWait
        self.browser = browser
        self.base = base
        self.screenshots = screenshots
        self.By = By
        self.wait = WebDriverWait(browser, WAIT_SECONDS)

    def open(self):
        self.browser.get(self.base + "/")
        self.wait.until(lambda b: b.execute_script("return document.readyState") == "complete")

    def field(self, name):
        return self.browser.find_element(self.By.ID, name)

    def type(self, name, text):
        field = self.field(name)
        field.clear()
        field.send_keys(text)
        return field

    def suggestions(self, name):
        """The suggestions under a field, read in one go so that a list being
        replaced is never read half."""
        return self.browser.execute_script(
            "return [...document.querySelectorAll(arguments[0])].map(o => o.textContent)",
            f"#{name}-suggestions [role=option]")

    def expect_suggestions(self, name, expected):
        """Waits until the suggestions under a field are `expected`: while one
        types, the list of a shorter text may show for a moment."""
        try:
            self.wait.until(lambda b: self.suggestions(name) == expected)
        except Exception:
            raise AssertionError(f"suggestions under {name}: {self.suggestions(name)}, not {expected}")

    def pick(self, name, station):
        for option in self.browser.find_elements(self.By.CSS_SELECTOR, f"#{name}-suggestions [role=option]"):
            if option.text == station:
                option.click()
                return
        raise AssertionError(f"no suggestion {station!r} under {name}")

    def search(self):
        self.browser.find_element(self.By.CSS_SELECTOR, "form.search button[type=submit]").click()
        self.wait.until(lambda b: b.find_elements(self.By.CSS_SELECTOR, ".results, .message"))

    def journeys(self):
        """Each journey as its heading, its facts and its rides' first lines."""
        found = []
        for journey in self.browser.find_elements(self.By.CSS_SELECTOR, ".journey"):
            heading = journey.find_element(self.By.TAG_NAME, "h3").get_attribute("textContent")
            facts = journey.find_element(self.By.CSS_SELECTOR, ".facts").text
            rides = [r.text for r in journey.find_elements(self.By.CSS_SELECTOR, ".ride-head")]
            found.append((" ".join(heading.split()), facts, rides))
        return found

    def shot(self, name):
        path = os.path.join(self.screenshots, name + ".png")
        self.browser.save_screenshot(path)
        print("screenshot", path)


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def search_by_suggestions(page, label):
    page.open()
    expect(page.browser.find_element(page.By.TAG_NAME, "html").get_attribute("lang") == "cs", "page is not Czech")
    for name in ("from", "to", "via", "time", "changes", "count"):
        labels = page.browser.find_elements(page.By.CSS_SELECTOR, f"label[for={name}]")
        expect(labels and labels[0].text, f"field {name} has no label")

    page.type("from", "horovice")
    page.expect_suggestions("from", ["Hořovice"])
    page.pick("from", "Hořovice")
    expect(page.field("from").get_attribute("value") == "Hořovice", "picking did not fill the field")

    page.type("to", "praha")
    page.expect_suggestions("to", ["Praha hl.n.", "Praha-Radotín", "Praha-Smíchov"])
    page.shot(label + "-suggestions")
    page.pick("to", "Praha hl.n.")
    expect(page.field("to").get_attribute("value") == "Praha hl.n.", "picking did not fill the field")

    page.type("time", "7:00")
    page.search()
    read_journeys(page, label)


def read_journeys(page, label):
    results = page.browser.find_elements(page.By.CSS_SELECTOR, ".results h2")
    expect(results and results[0].text == "Hořovice → Praha hl.n.", "no results for Hořovice → Praha hl.n.")
    journeys = page.journeys()
    print(label, "journeys:")
    for journey in journeys:
        print("  ", journey)
    expect(len(journeys) == 5, f"{len(journeys)} journeys instead of 5")
    heading, facts, rides = journeys[0]
    expect(heading == "Odjezd 7:33 → příjezd 8:28", f"first journey: {heading}")
    expect(facts == "1 přestup · 55 min", f"first journey: {facts}")
    expect(rides == ["Os 7403 Hořovice 7:33 → Beroun 7:53", "Ex 353 Beroun 7:58 → Praha hl.n. 8:28"],
           f"first journey's rides: {rides}")
    notes = page.browser.find_elements(page.By.CSS_SELECTOR, ".journey .notes li")
    expect(any(n.text == "Na vlak Ex 353 v Berouně vyčká." for n in notes), "notes missing")
    page.browser.execute_script("document.querySelector('.results').scrollIntoView()")
    page.shot(label + "-journeys")


def fits_width(page, width):
    scroll_width = page.browser.execute_script("return document.documentElement.scrollWidth")
    expect(scroll_width <= width, f"the page is {scroll_width} px wide at {width} px")


def run(browser, base, screenshots):
    page = Page(browser, base, screenshots)

    browser.set_window_size(1280, 900)
    search_by_suggestions(page, "desktop")

    # A phone: 390x844 CSS pixels, touch-sized, honouring the page's viewport.
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                            {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True})
    page.open()
    fits_width(page, 390)
    page.shot("phone-form")
    search_by_suggestions(page, "phone")
    fits_width(page, 390)
    # The narrowest phones still in use: the journeys fit without scrolling sideways.
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                            {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
    fits_width(page, 360)
    browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    # Without scripts the form is sent as it is, and the names typed are
    # settled on the server.
    browser.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
    page.open()
    page.type("from", "horovice")
    page.type("to", "praha hl")
    page.type("time", "7:00")
    expect(not browser.find_elements(page.By.CSS_SELECTOR, "[role=option]"), "suggestions without a script")
    page.search()
    read_journeys(page, "noscript")
    browser.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--trasomat", required=True)
    parser.add_argument("--web", required=True)
    parser.add_argument("--timetable", required=True)
    parser.add_argument("--screenshots", required=True)
    args = parser.parse_args()

    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        print("skipped: python3-selenium is not installed")
        return SKIPPED
    for program in (CHROMIUM, CHROMEDRIVER):
        if not os.access(program, os.X_OK):
            print(f"skipped: {program} is not installed")
            return SKIPPED

    os.makedirs(args.screenshots, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="trasomat-browser-test-") as work:
        with open(os.path.join(work, "Trasomat.ini"), "w", encoding="utf-8") as settings:
            settings.write("0 " + os.path.abspath(args.timetable))
        trasomat, trasomat_port = start([args.trasomat], work, r"Server spuštěn na portu (\d+)\.")
        try:
            web, web_port = start([args.web, "--server", f"127.0.0.1:{trasomat_port}", "--listen", "127.0.0.1:0"],
                                  work, r"listening on port (\d+)")
            try:
                options = webdriver.ChromeOptions()
                options.binary_location = CHROMIUM
                for argument in ("--headless=new", "--disable-gpu", "--disable-background-networking",
                                 "--disable-component-update", "--disable-sync", "--no-first-run",
                                 "--lang=cs", "--user-data-dir=" + os.path.join(work, "profile")):
                    options.add_argument(argument)
                # Containers often give /dev/shm only a few megabytes, too few for Chromium.
                options.add_argument("--disable-dev-shm-usage")
                if os.geteuid() == 0:
                    options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
                browser = webdriver.Chrome(service=Service(executable_path=CHROMEDRIVER), options=options)
                try:
                    browser.set_page_load_timeout(WAIT_SECONDS)
                    run(browser, f"http://127.0.0.1:{web_port}", args.screenshots)
                finally:
                    browser.quit()
            finally:
                stop(web)
        finally:
            stop(trasomat)
    print("browser test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
