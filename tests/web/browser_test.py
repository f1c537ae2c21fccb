#!/usr/bin/env python3
"""The journey planner in a real browser: headless Chromium, driven by
Selenium, in front of a Trasomat on the sample timetable and a trasomat-web of
this build, all on loopback ports they choose themselves; the driver is
reached at 127.0.0.1, never through a name.

Types "horovice" and "praha", picks the suggestions, searches and reads the
journeys; then the same at 390x844 like a phone, with what a phone needs: a
time typed on a number pad, the swap and "Přes" buttons, stops behind a tap,
earlier and later journeys, long names of stations and lines, the next day,
suggestions beyond those shown, choices that lead to the journeys, the icon,
caching and methods other than GET; and once more with scripts off, as a
plain form. Screenshots go to --screenshots. Exits 77
(skipped) when Chromium, its driver or Debian's python3-selenium is missing."""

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


def loopback_service_class():
    """Selenium's service for chromedriver, reached at 127.0.0.1 on the port
    the driver picks itself (--port=0) and prints."""
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common import utils

    class LoopbackService(Service):
        def start(self):
            self.process = subprocess.Popen([self.path, "--port=0"], stdin=subprocess.DEVNULL,
                                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            found = read_line_matching(self.process, r"started successfully on port (\d+)", START_SECONDS)
            if not found:
                self.process.kill()
                raise AssertionError("chromedriver did not start")
            drain(self.process)
            self.port = int(found.group(1))

        @property
        def service_url(self):
            return f"http://127.0.0.1:{self.port}"

        def is_connectable(self):
            return utils.is_connectable(self.port, "127.0.0.1")

    return LoopbackService


class Page:
    """The planner's page in one browser."""

    def __init__(self, browser, base, screenshots):
        from selenium.common.exceptions import WebDriverException
        from selenium.webdriver.common.by import By
        from selenium.webdriver.support.ui import WebDriverWait
        self.browser = browser
        self.base = base
        self.screenshots = screenshots
        self.By = By
        self.wait = WebDriverWait(browser, WAIT_SECONDS)
        # While a page goes, chromedriver may answer a question about it with an
        # error of its own ("Node with given id does not belong to the
        # document") instead of calling its element stale: ask again.
        self.leaving_wait = WebDriverWait(browser, WAIT_SECONDS, ignored_exceptions=(WebDriverException,))

    def loaded(self, action):
        """Does what leads to another page and waits until that page is there."""
        from selenium.webdriver.support import expected_conditions
        old = self.browser.find_element(self.By.TAG_NAME, "html")
        action()
        self.leaving_wait.until(expected_conditions.staleness_of(old))
        self.leaving_wait.until(lambda b: b.execute_script("return document.readyState") == "complete")

    def open(self, query=""):
        self.browser.get(self.base + "/" + query)
        self.wait.until(lambda b: b.execute_script("return document.readyState") == "complete")

    def field(self, name):
        return self.browser.find_element(self.By.ID, name)

    def value(self, name):
        return self.field(name).get_attribute("value")

    def type(self, name, text):
        field = self.field(name)
        field.clear()
        field.send_keys(text)
        return field

    def suggestions(self, name):
        """The stations suggested under a field, read in one go so that a list
        being replaced is never read half; without the hint that there are more."""
        return self.browser.execute_script(
            "return [...document.querySelectorAll(arguments[0])].map(o => o.textContent)",
            f"#{name}-suggestions [role=option]:not([aria-disabled=true])")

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
        button = self.browser.find_element(self.By.CSS_SELECTOR, "form.search button[type=submit]")
        self.loaded(button.click)

    def follow(self, label):
        link = self.browser.find_element(self.By.LINK_TEXT, label)
        self.loaded(link.click)

    def text(self, selector):
        found = self.browser.find_elements(self.By.CSS_SELECTOR, selector)
        return found[0].text if found else None

    def journeys(self):
        """Each journey as its heading, its facts and the visible lines of its rides and changes."""
        found = []
        for journey in self.browser.find_elements(self.By.CSS_SELECTOR, ".journey"):
            heading = journey.find_element(self.By.TAG_NAME, "h3").get_attribute("textContent")
            facts = journey.find_element(self.By.CSS_SELECTOR, ".facts").text
            rides = [" ".join(r.text.split()) for r in journey.find_elements(self.By.CSS_SELECTOR, ".ride-head, .change")]
            found.append((" ".join(heading.split()), facts, rides))
        return found

    def shot(self, name):
        path = os.path.join(self.screenshots, name + ".png")
        self.browser.save_screenshot(path)
        print("screenshot", path)

    def full_shot(self, name):
        """The whole page, as tall as it is."""
        height = self.browser.execute_script("return document.documentElement.scrollHeight")
        width = self.browser.execute_script("return window.innerWidth")
        self.emulate(width, min(height, 6000))
        self.shot(name)
        self.emulate(width, PHONE[1] if width == PHONE[0] else DESKTOP[1])

    def emulate(self, width, height):
        """A screen of width x height CSS pixels; narrow ones as a phone."""
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 2 if width < 600 else 1, "mobile": width < 600})


PHONE = (390, 844)
DESKTOP = (1280, 900)


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def expect_equal(actual, expected, what):
    expect(actual == expected, f"{what}: {actual!r}, not {expected!r}")


def search_by_suggestions(page, label):
    page.open()
    expect(page.browser.find_element(page.By.TAG_NAME, "html").get_attribute("lang") == "cs", "page is not Czech")
    for name in ("from", "to", "via", "time", "changes", "count"):
        labels = page.browser.find_elements(page.By.CSS_SELECTOR, f"label[for={name}]")
        expect(labels and labels[0].get_attribute("textContent"), f"field {name} has no label")

    page.type("from", "horovice")
    page.expect_suggestions("from", ["Hořovice"])
    page.pick("from", "Hořovice")
    expect_equal(page.value("from"), "Hořovice", "picking")

    page.type("to", "praha")
    page.expect_suggestions("to", ["Praha hl.n.", "Praha-Radotín", "Praha-Smíchov"])
    page.shot(label + "-suggestions")
    page.pick("to", "Praha hl.n.")
    expect_equal(page.value("to"), "Praha hl.n.", "picking")

    page.type("time", "7:00")
    page.search()
    read_journeys(page, label)


FIRST_JOURNEYS = [
    ("Odjezd 7:33 → příjezd 8:28", "55 min · 1 přestup",
     ["Os 7403 7:33 Hořovice 7:53 Beroun 2 zastávky a poznámky", "přestup Beroun, 5 min",
      "Ex 353 7:58 Beroun 8:28 Praha hl.n. 1 zastávka a poznámky"]),
    ("Odjezd 10:56 → příjezd 11:47", "51 min · bez přestupu",
     ["R 753 10:56 Hořovice 11:47 Praha hl.n. 3 zastávky a poznámky"]),
]


def read_journeys(page, label):
    expect_equal(page.text(".results h2"), "Hořovice → Praha hl.n.", "results")
    expect_equal(page.text(".list-time"), "Odjezd od 7:00", "the time of the list")
    journeys = page.journeys()
    print(label, "journeys:")
    for journey in journeys:
        print("  ", journey)
    expect_equal(len(journeys), 5, "journeys")
    expect_equal(journeys[:2], FIRST_JOURNEYS, "the first journeys")
    page.browser.execute_script("document.querySelector('.results').scrollIntoView()")
    page.shot(label + "-journeys")


def fits_width(page, width):
    scroll_width = page.browser.execute_script("return document.documentElement.scrollWidth")
    expect(scroll_width <= width, f"the page is {scroll_width} px wide at {width} px")


def visible(page, element):
    """Whether the element is rendered: the content of a closed <details>,
    which WebDriver's own test counts as shown, is not."""
    return page.browser.execute_script("return arguments[0].checkVisibility()", element)


def is_shown(page, selector):
    return any(visible(page, e) for e in page.browser.find_elements(page.By.CSS_SELECTOR, selector))


def phone_form(page):
    """The form on a phone: a time from the number pad, the swap button, "Přes" behind a button."""
    page.open()
    fits_width(page, PHONE[0])
    expect(not visible(page, page.field("via")), "Přes is shown on a phone before it is asked for")
    page.shot("phone-form")
    toggle = page.browser.find_element(page.By.CSS_SELECTOR, ".via-toggle")
    expect_equal(toggle.get_attribute("aria-expanded"), "false", "the Přes button")
    toggle.click()
    expect(visible(page, page.field("via")), "the Přes button does not show Přes")
    expect_equal(page.browser.switch_to.active_element.get_attribute("id"), "via", "the focus after the Přes button")
    expect_equal(toggle.get_attribute("aria-expanded"), "true", "the Přes button")

    page.type("from", "praha hl.n.")
    page.type("to", "horovice")
    page.browser.find_element(page.By.CSS_SELECTOR, "button.swap").click()
    expect_equal((page.value("from"), page.value("to")), ("horovice", "praha hl.n."), "swapped fields")
    # A phone's number pad has no colon.
    page.type("time", "700")
    page.search()
    expect_equal(page.value("time"), "7:00", "the time as read")
    expect_equal(page.value("from"), "Hořovice", "the station found")
    read_journeys(page, "phone")
    fits_width(page, PHONE[0])


def phone_journeys(page):
    """Stops behind a tap, then later and earlier journeys."""
    first_stop = page.browser.find_element(page.By.CSS_SELECTOR, ".journey .stops li")
    expect(not visible(page, first_stop), "the stops in between are shown before a tap")
    summary = page.browser.find_element(page.By.CSS_SELECTOR, ".journey summary")
    summary.click()
    expect(visible(page, first_stop), "a tap does not show the stops in between")
    expect_equal(" ".join(first_stop.text.split()), "7:42 Zdice", "the first stop in between")
    expect(is_shown(page, ".journey .notes li"), "a tap does not show the notes")
    page.browser.execute_script("arguments[0].scrollIntoView()", summary)
    page.shot("phone-journey-open")

    first = page.journeys()
    page.follow("Pozdější spojení")
    expect_equal(page.text(".list-time"), "Odjezd od 15:34", "the later list")
    later = page.journeys()
    expect(later and later[0] not in first, "the later journeys repeat the first ones")
    page.follow("Dřívější spojení")
    expect_equal(page.text(".list-time"), "Odjezd před " + later[0][0].split()[1], "the earlier list")
    expect_equal(page.journeys(), first, "earlier than the later journeys")


def phone_edges(page):
    """The next day, names longer than a phone, a request too long."""
    # 24:00 is the end of the day asked; the journeys after it leave the next day.
    page.open("?from=horovice&to=pribram&changes=2&time=24:00")
    expect_equal(page.text(".list-time"), "Odjezd od 24:00", "the time of the list at 24:00")
    expect_equal(page.value("time"), "24:00", "the time field at 24:00")
    expect_equal(page.text(".journey .day"), "následující den", "the mark at 24:00")

    long_name = "Velmi" + "dlouhýnázevstanice" * 10
    page.open()
    page.type("from", long_name + "x" * 100)
    expect_equal(len(page.value("from")), 200, "the name's length limit")
    page.type("from", long_name)
    page.type("to", "praha")
    page.search()
    expect("takovou stanici v jízdním řádu nemáme" in page.text("#message"), "no message for the long name")
    fits_width(page, PHONE[0])
    page.shot("phone-message")

    # Past the form's limit, as a typed address: the page's own message,
    # and beyond what the HTTP library reads, its refusal in Czech.
    page.open("?from=" + "a" * 4800 + "&to=Beroun")
    expect_equal(page.text("#message"), "Název stanice může mít nejvýše 200 znaků.", "a name too long")
    expect_equal(page.field("from").get_attribute("aria-invalid"), "true", "the name too long is not outlined")
    expect_equal(page.field("from").value_of_css_property("border-top-width"), "2px", "the outline of a name too long")
    fits_width(page, PHONE[0])
    page.shot("phone-name-too-long")
    page.open("?from=" + "ř" * 4800 + "&to=" + "ř" * 4800)
    expect_equal(page.text("#message"), "Požadavek je příliš dlouhý. Zkraťte prosím názvy stanic.", "a request too long")
    expect(page.browser.find_elements(page.By.CSS_SELECTOR, "form.search"), "a request too long shows no form")
    page.shot("phone-request-too-long")


# Lines added to the sample for the test: a line name longer than a phone's
# column, and more stations of one word than the suggestions show, numbered.
AVENUES = [f"{number} Av" for number in (3, 10, 11, 12, 13, 14, 15, 16, 17, 18)]
EXTRA_LINES = (
    '<Linka cislo="Port Jefferson Branch 1524">\r\n'
    '<Stanice odjezd="4:10">Penn Station</Stanice>\r\n'
    '<Stanice prijezd="4:25" odjezd="4:26">Woodside</Stanice>\r\n'
    '<Stanice prijezd="4:40">Jamaica</Stanice>\r\n</Linka>\r\n'
    '<Linka cislo="M 1">\r\n'
    + "".join(f'<Stanice odjezd="5:{minute:02d}">{name}</Stanice>\r\n' for minute, name in enumerate(AVENUES))
    + "</Linka>\r\n")


def split_words(page, selector):
    """The words in the elements that a line break cuts in two."""
    return page.browser.execute_script("""
        const split = [];
        for (const element of document.querySelectorAll(arguments[0])) {
          for (const node of [...element.childNodes].filter(n => n.nodeType === Node.TEXT_NODE)) {
            for (const found of node.textContent.matchAll(/\\S+/g)) {
              const range = document.createRange();
              range.setStart(node, found.index);
              range.setEnd(node, found.index + found[0].length);
              const lines = new Set([...range.getClientRects()].map(r => Math.round(r.top)));
              if (lines.size > 1) split.push(found[0]);
            }
          }
        }
        return split;""", selector)


def phone_long_line_name(page):
    """A line name longer than its column wraps; no stop name is cut within a word."""
    page.open("?from=penn+station&to=jamaica&time=4:00")
    expect_equal(page.text(".journey .line"), "Port Jefferson Branch 1524", "the long line name")
    expect_equal(split_words(page, ".leg .stop, .line"), [], "words cut by a line break")
    fits_width(page, PHONE[0])
    page.browser.execute_script("document.querySelector('.results').scrollIntoView()")
    page.shot("phone-long-line")


def phone_suggestions(page):
    """Numbers by their value, and a hint when more stations match than are shown."""
    page.open()
    page.type("to", "av")
    page.expect_suggestions("to", AVENUES[:8])
    hint = page.browser.find_element(page.By.CSS_SELECTOR, "#to-suggestions .more-stations")
    expect("upřesněte" in hint.text, "the hint that more stations match")
    expect_equal(hint.get_attribute("aria-disabled"), "true", "the hint")
    page.shot("phone-suggestions-more")
    field = page.field("to")
    from selenium.webdriver.common.keys import Keys
    for _ in range(9):
        field.send_keys(Keys.ARROW_DOWN)
    expect_equal(field.get_attribute("aria-activedescendant"), "to-suggestions-0", "the arrows skip the hint")
    page.type("to", "3 av")
    page.expect_suggestions("to", ["3 Av"])


def phone_choice_lands_at_results(page):
    page.open("?from=horovice&to=praha&time=7:00")
    expect(page.field("to").get_attribute("aria-invalid") == "true", "the name of several stations is not outlined")
    page.follow("Praha hl.n.")
    expect_equal(page.browser.execute_script("return location.hash"), "#vysledky", "where a choice leads")
    top = page.browser.execute_script("return document.querySelector('#vysledky').getBoundingClientRect().top")
    expect(abs(top) < 2, f"the results are {top} px from the top of the screen after a choice")


def http_answers(page):
    """What the page does not show: the icon, caching, methods other than GET."""
    found = page.browser.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const style = document.querySelector('link[rel=stylesheet]').href;
        Promise.all([fetch('/favicon.ico'), fetch(style), fetch('/', {method: 'POST', body: 'x=1'}),
                     fetch('/api/stations', {method: 'POST'})])
          .then(answers => done(answers.map(a => [a.status, a.headers.get('Content-Type'),
                                                   a.headers.get('Cache-Control'), a.headers.get('Allow')])));""")
    icon, style, page_post, api_post = found
    expect_equal(icon[:2], [200, "image/svg+xml"], "the icon")
    expect("immutable" in (style[2] or ""), f"the style's caching: {style[2]!r}")
    expect_equal([page_post[0], page_post[3]], [405, "GET, HEAD"], "a form sent by POST")
    expect(page_post[1].startswith("text/html"), "a POST to the page is not answered with the page")
    expect_equal([api_post[0], api_post[1], api_post[3]], [405, "application/json; charset=utf-8", "GET, HEAD"],
                 "a POST to the API")


def run(browser, base, screenshots):
    page = Page(browser, base, screenshots)

    page.emulate(*DESKTOP)
    search_by_suggestions(page, "desktop")
    expect(visible(page, page.field("via")), "Přes is hidden on a wide screen")
    expect(not is_shown(page, ".via-toggle"), "the Přes button is shown on a wide screen")
    page.full_shot("desktop-journeys-full")

    # A phone: 390x844 CSS pixels, touch-sized, honouring the page's viewport.
    page.emulate(*PHONE)
    phone_form(page)
    page.full_shot("phone-journeys-full")
    phone_journeys(page)
    phone_edges(page)
    phone_long_line_name(page)
    phone_suggestions(page)
    phone_choice_lands_at_results(page)
    http_answers(page)
    # The narrowest phones still in use: the journeys fit without scrolling sideways.
    page.emulate(360, 740)
    page.open("?from=horovice&to=pribram&changes=2&time=7:00")
    fits_width(page, 360)
    browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    # Without scripts the form is sent as it is, and the names typed are
    # settled on the server; "Přes" is there without a button.
    browser.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
    page.emulate(*PHONE)
    page.open()
    expect(visible(page, page.field("via")), "Přes is hidden without a script")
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
    except ImportError:
        print("skipped: python3-selenium is not installed")
        return SKIPPED
    for program in (CHROMIUM, CHROMEDRIVER):
        if not os.access(program, os.X_OK):
            print(f"skipped: {program} is not installed")
            return SKIPPED

    os.makedirs(args.screenshots, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="trasomat-browser-test-") as work:
        timetable = os.path.join(work, "Trasomat.xml")
        shutil.copyfile(args.timetable, timetable)
        with open(timetable, "ab") as extended:
            extended.write(EXTRA_LINES.encode("cp1250"))
        with open(os.path.join(work, "Trasomat.ini"), "w", encoding="utf-8") as settings:
            settings.write("0 " + timetable)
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
                service = loopback_service_class()(executable_path=CHROMEDRIVER)
                browser = webdriver.Chrome(service=service, options=options)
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
