#!/usr/bin/env python3
"""The page in a real browser: Debian's headless Chromium driven by selenium
through chromedriver. Types into the fields, clicks, reads the results box and
the pair table, and holds the numbers to the native ostrevo-calc.

Usage: browser_test.py SITE_DIR NATIVE_OSTREVO_CALC [SCREENSHOT_DIR]
Prints one line per test and closes with "N passed, N failed".
"""

import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import traceback
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

from site_server import serve

SITE_DIR, NATIVE_CLI = sys.argv[1], sys.argv[2]
SCREENSHOT_DIR = sys.argv[3] if len(sys.argv) > 3 else None
HERE = os.path.dirname(os.path.abspath(__file__))
# The site's parts before they are stamped with the build's id, beside the site.
PARTS_DIR = os.path.join(os.path.dirname(os.path.abspath(SITE_DIR)), "site-parts")
STAMP_SCRIPT = os.path.join(HERE, "..", "..", "web", "stamp_site.cmake")
AXE_SCRIPT = os.path.join(HERE, "node_modules", "axe-core", "axe.min.js")


def browser(language, profile):
    options = webdriver.ChromeOptions()
    options.binary_location = os.environ.get("OSTREVO_CHROMIUM", "/usr/bin/chromium")
    for arg in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-dev-shm-usage", "--window-size=1280,900", f"--lang={language.split(',')[0]}",
                f"--user-data-dir={profile}"):
        options.add_argument(arg)
    # navigator.languages follows the accepted languages, not only --lang.
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    service = Service(os.environ.get("OSTREVO_CHROMEDRIVER", "/usr/bin/chromedriver"))
    return webdriver.Chrome(service=service, options=options)


def native(*args, language="ru", separator=","):
    """ostrevo-calc's standard output in the page's language, with the comma
    the Russian browser's page uses."""
    result = subprocess.run([NATIVE_CLI, "--language", language, "--decimal-separator", separator, *args],
                            capture_output=True, text=True, env={**os.environ, "LC_ALL": "C"},
                            check=True)
    return result.stdout


def table_rows(text, header_lines):
    """The cells of ostrevo-calc's aligned table: columns stand two blanks apart."""
    lines = [line for line in text.split("\n") if line][header_lines:]
    return [re.split(r" {2,}", line.strip()) for line in lines]


def wait_ready(driver):
    WebDriverWait(driver, 10).until(
        lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))


def settle(driver):
    """Until the page has no query at its module's worker and no step of its
    own under way (window.ostrevoBusy): what it shows is then the answer."""
    WebDriverWait(driver, 10).until(lambda d: d.execute_script("return !(window.ostrevoBusy > 0)"))


class SettledDriver:
    """The driver, each look at the page waiting first for the page to settle:
    the answers come from the module's worker after the click that asks."""

    def __init__(self, driver):
        self.wrapped = driver

    def __getattr__(self, name):
        return getattr(self.wrapped, name)

    def execute_script(self, *args):
        settle(self.wrapped)
        return self.wrapped.execute_script(*args)

    def execute_async_script(self, *args):
        settle(self.wrapped)
        return self.wrapped.execute_async_script(*args)

    def find_element(self, *args):
        settle(self.wrapped)
        return self.wrapped.find_element(*args)

    def find_elements(self, *args):
        settle(self.wrapped)
        return self.wrapped.find_elements(*args)


class Page:
    def __init__(self, driver, url):
        self.driver = SettledDriver(driver)
        self.url = url.split("?")[0]
        driver.get(url)
        wait_ready(driver)

    def open(self, query):
        """The page again, at its address with this query."""
        self.driver.get(self.url + "?" + query)
        wait_ready(self.driver)

    def el(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def type(self, element_id, text):
        field = self.el(element_id)
        field.click()
        field.send_keys(text)

    def memo_lines(self):
        return self.el("MemoResult").get_property("value").split("\n")

    def notice(self):
        element = self.el("Notice")
        if not element.is_displayed():
            return None
        return element.get_attribute("class"), element.text


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def expect_equal(actual, expected):
    expect(actual == expected, f"expected {expected!r}, got {actual!r}")


TESTS = []


def test(function):
    TESTS.append(function)
    return function


@test
def calculates_r2_as_the_window_does(page):
    page.el("RdGrpCalcType2").click()
    expect(not page.el("EditR2Res").is_enabled(), "the R2 field is disabled in mode 2")
    expect(page.el("EditOutputVoltage").is_enabled(), "the voltage field takes input")
    page.type("EditOutputVoltage", "5")
    page.type("EditR1Res", "240")
    page.el("BtnCalc").click()
    expect_equal(page.memo_lines(), [
        "Расчет сопротивления R2 по Vout и R1", "", "Точное значение", "R2 = 720,00 Ом",
        "Стандартное значение", "R2 = 750 Ом"])
    expect_equal(page.el("MemoResult").get_property("scrollTop"), 0)
    expect_equal(page.notice(), None)


@test
def switching_mode_empties_the_computed_field(page):
    page.type("EditR1Res", "240")
    page.type("EditR2Res", "720")
    page.el("RdGrpCalcType1").click()
    expect_equal(page.el("EditR1Res").get_property("value"), "")
    expect(not page.el("EditR1Res").is_enabled(), "R1 is disabled in mode 1")
    expect_equal(page.el("EditR2Res").get_property("value"), "720")
    page.type("EditOutputVoltage", "5")
    page.el("BtnCalc").click()
    expect_equal(page.memo_lines()[3:], ["R1 = 240,00 Ом", "Стандартное значение", "R1 = 240 Ом"])


@test
def a_missing_input_is_an_inline_notice(page):
    page.type("EditR1Res", "240")
    page.el("BtnCalc").click()
    expect_equal(page.notice(), ("message warning", "Внимание Введены не все параметры (R1,R2)"))
    expect_equal(page.el("Notice").get_attribute("role"), "alert")
    expect_equal(page.memo_lines(), [""])


@test
def the_floor_notice_keeps_its_two_lines(page):
    page.el("RdGrpCalcType1").click()
    page.type("EditOutputVoltage", "1,1")
    page.type("EditR2Res", "100")
    page.el("BtnCalc").click()
    expect_equal(page.notice(),
                 ("message error", "Ошибка Выходное напряжение не может\nбыть меньше 1.2 В"))


@test
def a_text_that_is_no_number_shows_the_error_text(page):
    # Pasted text is not filtered, as in the window; the script stands in for a paste.
    page.driver.execute_script("document.getElementById('EditR1Res').value = 'abc'")
    page.type("EditR2Res", "720")
    page.el("BtnCalc").click()
    expect_equal(page.notice(), ("message error", "Ostrevo 'abc' is not a valid floating point value."))
    expect_equal(page.memo_lines(), [""])


@test
def the_key_filter_lets_digits_and_separators_through(page):
    page.type("EditR1Res", "1.5e-x+,7")
    expect_equal(page.el("EditR1Res").get_property("value"), "1,5,7")
    page.type("EditR2Res", "12" + Keys.BACKSPACE + "0")
    expect_equal(page.el("EditR2Res").get_property("value"), "10")


@test
def the_keyboard_alone_calculates(page):
    page.driver.find_element(By.TAG_NAME, "body").click()
    actions = webdriver.ActionChains(page.driver.wrapped)
    for _ in range(12):
        if page.driver.execute_script("return document.activeElement.name") == "RdGrpCalcType":
            break
        actions.send_keys(Keys.TAB).perform()
    expect(page.el("RdGrpCalcType0").get_property("checked"), "Tab reaches the mode selector")
    actions.send_keys(Keys.ARROW_DOWN).send_keys(Keys.ARROW_DOWN).perform()
    expect(page.el("RdGrpCalcType2").get_property("checked"), "arrows choose the mode")
    actions.send_keys(Keys.TAB, "5", Keys.TAB, "240", Keys.ENTER).perform()
    expect_equal(page.memo_lines()[3], "R2 = 720,00 Ом")


def shown_pairs(page):
    return [[td.text for td in row.find_elements(By.TAG_NAME, "td")]
            for row in page.el("PairTableBody").find_elements(By.TAG_NAME, "tr")]


def column_titles(page):
    return [button.text for button in page.el("PairTableHead").find_elements(By.TAG_NAME, "button")]


def sort_by(page, column):
    page.el("PairTableHead").find_elements(By.TAG_NAME, "button")[column].click()


PAIR_ARGS = ["pair", "5", "--series", "E96", "--r1", "240", "--vref-range", "1.2..1.3",
             "--iadj", "50u", "--count", "8"]


def ask_pairs(page):
    page.type("PairVout", "5")
    Select(page.el("PairSeries")).select_by_visible_text("E96")
    page.type("PairR1", "240")
    page.type("PairIadj", "50u")
    page.type("PairVrefMin", "1.2")
    page.type("PairVrefMax", "1.3")
    page.type("PairCount", "8")
    page.el("BtnPair").click()


@test
def pairs_are_the_numbers_of_ostrevo_calc_in_russian(page):
    ask_pairs(page)
    expected = table_rows(native(*PAIR_ARGS), 2)
    expect_equal(column_titles(page), expected[0])
    shown = shown_pairs(page)
    expect_equal(shown, expected[1:])
    expect_equal(len(shown), 8)
    # The Russian page's table speaks Russian units.
    first = shown[0]
    expect(first[0].endswith(" Ом") and first[1].endswith(" Ом"), f"R1, R2 in Ом: {first}")
    expect(first[3].endswith(" мВ"), f"the error in мВ: {first}")
    expect(first[5].endswith(" мА"), f"the current in мА: {first}")
    expect("Ошибка, %" in column_titles(page), column_titles(page))


@test
def the_english_page_shows_english_pairs(page):
    ask_pairs(page)
    # The answer shown is asked again in the language chosen.
    select = Select(page.el("Language"))
    select.select_by_index([option.get_attribute("lang") for option in select.options].index("en"))
    expected = table_rows(native(*PAIR_ARGS, language="en"), 2)
    expect_equal(column_titles(page), expected[0])
    shown = shown_pairs(page)
    expect_equal(shown, expected[1:])
    first = shown[0]
    expect(first[0].endswith(" Ω") and first[3].endswith(" mV") and first[5].endswith(" mA"),
           f"English units: {first}")


@test
def sorting_follows_the_exact_values(page):
    # R1 from 100 Ω to 2 kΩ: "1 кОм" sorts before "100 Ом" as text, after it as a value;
    # errors of both signs and prefixes (mV beside V) the same.
    page.type("PairVout", "12")
    Select(page.el("PairSeries")).select_by_visible_text("E12")
    page.type("PairR1Low", "100")
    page.type("PairR1High", "2k")
    page.type("PairCount", "20")
    page.el("BtnPair").click()
    args = ["pair", "12", "--series", "E12", "--r1-range", "100..2k", "--count", "20"]
    values = json.loads(native(*args, "--format", "json"))
    cells = table_rows(native(*args), 3)
    expect_equal(shown_pairs(page), cells)
    # The worst case sorts by its lowest output, then its highest.
    for column, keys in ((0, ["r1"]), (3, ["error_v"]), (5, ["i_r1"]), (6, ["vout_min", "vout_max"])):
        sort_by(page, column)
        # sorted() is stable, as the core's order: equal values keep the closest-first order.
        order = sorted(range(len(values)), key=lambda i: [values[i][key] for key in keys])
        expect_equal(shown_pairs(page), [cells[i] for i in order])
        sort_by(page, column)
        order = sorted(range(len(values)), key=lambda i: [-values[i][key] for key in keys])
        expect_equal(shown_pairs(page), [cells[i] for i in order])
        header = page.el("PairTableHead").find_elements(By.TAG_NAME, "th")[column]
        expect_equal(header.get_attribute("aria-sort"), "descending")
    r1 = [values[i]["r1"] for i in sorted(range(len(values)), key=lambda i: values[i]["r1"])]
    expect(r1[0] < r1[-1], "the R1 column holds different values to sort")


@test
def the_module_answers_from_a_worker(page):
    # The page's thread holds no module: its script is not one of the page's
    # (the page compiles its bytes only to hand them over); the worker the
    # page's head started runs it.
    expect_equal(page.driver.execute_script("""
        return [typeof createOstrevo, window.ostrevoWorker instanceof Worker,
                document.querySelector('script[src*="ostrevo"], link[href*="ostrevo.js"]')];"""),
                 ["undefined", True, None])
    # A query goes to the worker as a job of its panel, and its answer is shown.
    page.driver.execute_script("""
        window.posted = [];
        const post = window.ostrevoWorker.postMessage;
        window.ostrevoWorker.postMessage = function (job) {
          window.posted.push(job.calls.map((call) => call[0]));
          return post.call(this, job);
        };""")
    page.el("RdGrpCalcType2").click()
    page.type("EditOutputVoltage", "5")
    page.type("EditR1Res", "240")
    page.el("BtnCalc").click()
    expect_equal(page.memo_lines()[3], "R2 = 720,00 Ом")
    expect_equal(page.driver.execute_script("return window.posted"), [["ostrevo_calculate"]])


@test
def typing_fast_shows_only_the_latest_answer(page):
    # A long search first, then two more queries of the pair panel sent while
    # it runs: the second is replaced by the third before it runs, the
    # first's answer is not shown, and the table only ever shows the third's.
    # Only the pair panel's jobs are counted: an answer shown also asks the
    # statistics of its first row, in a lane of their own.
    page.driver.execute_script("""
        window.seen = [];
        window.answers = { dropped: 0, answered: 0 };
        const pairJobs = new Set();
        const post = window.ostrevoWorker.postMessage;
        window.ostrevoWorker.postMessage = function (job) {
          if (job.lane === 'pair') pairJobs.add(job.id);
          return post.call(this, job);
        };
        window.ostrevoWorker.addEventListener('message', ({ data }) => {
          if (!pairJobs.has(data.id)) return;
          if (data.dropped) window.answers.dropped++;
          else if (data.answers) window.answers.answered++;
        });
        new MutationObserver(() => {
          const first = document.querySelector('#PairTableBody tr td');
          if (first) window.seen.push(document.getElementById('PairTableHeading').textContent);
        }).observe(document.getElementById('PairTableBody'), { childList: true });
        const ask = (fields) => {
          for (const [id, text] of Object.entries(fields)) document.getElementById(id).value = text;
          document.getElementById('PairForm').requestSubmit();
        };
        document.getElementById('PairSeries').value = 'E192';
        ask({ PairVout: '9', PairR1Low: '10', PairR1High: '1M', PairCount: '1000',
              PairIadjMin: '20u', PairIadjMax: '120u' });
        ask({ PairVout: '7', PairR1Low: '', PairR1High: '', PairCount: '', PairIadjMin: '', PairIadjMax: '' });
        ask({ PairVout: '5' });""")
    args = ["pair", "5", "--series", "E192"]
    expect_equal(shown_pairs(page), table_rows(native(*args), 3))
    heading = native(*args).split("\n")[0]
    seen = page.driver.execute_script("return window.seen")
    expect(len(seen) > 0 and all(heading in text for text in seen), f"only the last table shown: {seen}")
    answers = page.driver.execute_script("return window.answers")
    expect(answers["dropped"] >= 1 and answers["dropped"] + answers["answered"] == 3,
           f"the middle query dropped unrun: {answers}")
    expect(page.driver.current_url.split("?")[1].startswith("vout=5&"), page.driver.current_url)


def field_message(page, element_id):
    """The message shown beside a field: within its label or its range's frame."""
    holder = page.driver.execute_script(
        "return arguments[0].closest('label, fieldset')", page.el(element_id))
    messages = holder.find_elements(By.CLASS_NAME, "field-message")
    return (messages[0].get_attribute("class"), messages[0].text) if messages else None


@test
def a_refusal_shows_beside_its_field(page):
    page.type("PairVout", "x")
    page.type("PairTolerance", "25")
    page.el("BtnPair").click()
    expect_equal(field_message(page, "PairVout"),
                 ("field-message error",
                  "Vout: 'x' не является числом вида 5, 3.3, 4.7k, 4k7, 0R47 или 50u"))
    expect_equal(field_message(page, "PairTolerance"),
                 ("field-message error", "Допуск: '25' превышает предел 20 %"))
    expect_equal(page.el("PairVout").get_attribute("aria-invalid"), "true")
    expect_equal(field_message(page, "PairR1"), None)
    expect(not page.el("PairTable").is_displayed(), "no table")
    expect(not page.el("PairMessage").is_displayed(), "nothing in the panel's own message")

    # Corrected, the messages go; a range refused as a whole is named beside its frame.
    page.el("PairVout").clear()
    page.type("PairVout", "5")
    page.el("PairTolerance").clear()
    page.type("PairVrefMin", "1.3")
    page.type("PairVrefMax", "1.2")
    page.el("BtnPair").click()
    expect_equal(field_message(page, "PairVout"), None)
    expect_equal(field_message(page, "PairVrefMin"), ("field-message error", "Vref: MIN больше MAX"))
    expect_equal(page.el("PairVrefMax").get_attribute("aria-invalid"), "true")


@test
def a_warning_shows_beside_its_field_above_the_pairs(page):
    page.type("PairVout", "5")
    page.type("PairIadj", "50")
    page.el("BtnPair").click()
    kind, text = field_message(page, "PairIadj")
    expect_equal(kind, "field-message warning")
    expect(text.startswith("Iadj: 50 А намного больше") and text.endswith("50u?"), text)
    expect(page.el("PairTable").is_displayed(), "the pairs are shown all the same")


@test
def nearest_is_the_value_of_ostrevo_calc(page):
    page.type("NearestValue", "4k8")
    Select(page.el("NearestSeries")).select_by_visible_text("E96")
    page.el("BtnNearest").click()
    expected = native("nearest", "4k8", "--series", "E96").split("\n")
    expect_equal(page.el("NearestResult").find_element(By.TAG_NAME, "caption").text, expected[0])
    rows = page.el("NearestResult").find_elements(By.TAG_NAME, "tr")
    shown = [[cell.text for cell in row.find_elements(By.CSS_SELECTOR, "th, td")] for row in rows]
    expect_equal(shown, table_rows("\n".join(expected), 1))
    expect_equal(shown[0][0], "ниже")
    expect(shown[0][1].endswith(" кОм"), shown[0])


@test
def a_refused_nearest_value_shows_beside_its_field(page):
    page.type("NearestValue", "0")
    page.el("BtnNearest").click()
    expect_equal(field_message(page, "NearestValue"),
                 ("field-message error", "Сопротивление: значение '0' должно быть больше нуля"))
    expect_equal(page.el("NearestResult").find_elements(By.TAG_NAME, "tr"), [])


@test
def the_language_switch_offers_every_catalog(page):
    select = Select(page.el("Language"))
    codes = [option.get_attribute("lang") for option in select.options]
    expect("ru" in codes, "Russian is offered")
    for index, code in enumerate(codes):
        select.select_by_index(index)
        expect_equal(page.driver.execute_script("return document.documentElement.lang"), code)
        calc = page.el("BtnCalc").text
        if code == "ru":
            expect_equal(calc, "Рассчитать")
            expect_equal(page.el("LblOutputVoltage1").text, "Выходное напряжение")
        else:
            expect(calc and calc != "Рассчитать", f"{code}: the button speaks the language")
        # Every text of the page comes from the catalog: none is left empty.
        empty = page.driver.execute_script(
            "return Array.from(document.querySelectorAll('[data-text]'))"
            ".filter((e) => e.textContent.trim() === '').map((e) => e.outerHTML)")
        expect_equal(empty, [])
    english = codes.index("en")
    select.select_by_index(english)
    expect_equal(page.el("PairHeading").text, "Which resistors can I buy")
    expect_equal(page.el("BtnNearest").text, "Find")
    # Results follow the language chosen last; Russian again for the rest.
    select.select_by_index(codes.index("ru"))
    expect_equal(page.el("BtnCalc").text, "Рассчитать")


@test
def labels_are_tied_to_their_fields(page):
    for field, label in (("EditOutputVoltage", "LblOutputVoltage1"), ("EditR1Res", "LblR1Res1"),
                         ("EditR2Res", "LblR2Res1")):
        expect_equal(page.el(label).get_attribute("for"), field)
    page.el("LblR2Res1").click()
    expect_equal(page.driver.execute_script("return document.activeElement.id"), "EditR2Res")


def fits_width(page, width):
    """Nothing wider than the viewport: no sideways scrolling on the page itself."""
    scroll = page.driver.execute_script("return document.documentElement.scrollWidth")
    expect(scroll <= width, f"page is {scroll} px wide in a {width} px viewport")
    for element_id in ("EditOutputVoltage", "BtnCalc", "MemoResult", "BtnPair", "PairVout"):
        box = page.driver.execute_script(
            "const r = arguments[0].getBoundingClientRect(); return [r.left, r.right];",
            page.el(element_id))
        expect(box[0] >= 0 and box[1] <= width, f"{element_id} lies within the viewport: {box}")


def emulate(page, width, height, scale):
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": scale, "mobile": width < 600})


@test
def a_phone_screen_holds_the_page(page):
    emulate(page, 360, 740, 2)
    fits_width(page, 360)
    page.el("RdGrpCalcType2").click()
    page.type("EditOutputVoltage", "5")
    page.type("EditR1Res", "240")
    page.el("BtnCalc").click()
    if SCREENSHOT_DIR:
        page.driver.execute_script("window.scrollTo(0, 0)")
        page.driver.save_screenshot(os.path.join(SCREENSHOT_DIR, "web-phone.png"))


@test
def double_zoom_holds_the_page(page):
    # 200 % zoom of a 1280-pixel window lays the page out 640 CSS pixels wide.
    emulate(page, 640, 450, 2)
    fits_width(page, 640)


@test
def a_desktop_screen_shows_the_calculator_beside_the_circuit(page):
    emulate(page, 1280, 900, 1)
    circuit = page.el("ImgCircuit").rect
    fields = page.el("EditOutputVoltage").rect
    expect(fields["x"] > circuit["x"] + circuit["width"] / 2, "fields beside the circuit")
    page.el("RdGrpCalcType2").click()
    page.type("EditOutputVoltage", "5")
    page.type("EditR1Res", "240")
    page.el("BtnCalc").click()
    page.type("PairVout", "5")
    page.type("PairIadj", "50u")
    page.el("BtnPair").click()
    if SCREENSHOT_DIR:
        page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 1280, "height": 1100, "deviceScaleFactor": 1, "mobile": False})
        page.driver.save_screenshot(os.path.join(SCREENSHOT_DIR, "web-desktop.png"))


# --- Regulator models and the operating point ---

def heading_lines(page):
    return page.el("PairTableHeading").text.split("\n")


def shown_picture(page):
    return [p.get_attribute("data-picture") for p in
            page.el("PairCircuit").find_elements(By.CSS_SELECTOR, "[data-picture]") if p.is_displayed()]


def resistor_labels(page):
    return [page.driver.execute_script(
        f"return document.querySelector('#PairCircuit [data-picture=\"{shown_picture(page)[0]}\"] "
        f"[data-value=\"{name}\"]').textContent") for name in ("r1", "r2")]


def native_json(*args, cwd=None):
    result = subprocess.run([NATIVE_CLI, *args, "--format", "json"], capture_output=True, text=True,
                            env={**os.environ, "LC_ALL": "C"}, cwd=cwd)
    return json.loads(result.stdout)


def expect_pair_table(page, args, cwd=None):
    """The page's heading lines and rows are ostrevo-calc's, in Russian, for the same query."""
    result = subprocess.run([NATIVE_CLI, "--language", "ru", "--decimal-separator", ",", *args],
                            capture_output=True, text=True, env={**os.environ, "LC_ALL": "C"},
                            cwd=cwd, check=True)
    lines = result.stdout.split("\n")
    heading = len(heading_lines(page))
    expect_equal(heading_lines(page), lines[:heading])
    expect_equal([column_titles(page)] + shown_pairs(page), table_rows(result.stdout, heading))


# The regulator models' own examples, each through the page and held to the
# command line: the address, the shown table and its picture, and the
# numbers of ostrevo-calc's json.
REGULATOR_CASES = [
    ("vout=5&series=E96&regulator=adj-1v25&r1=240",
     ["pair", "5", "--series", "E96", "--r1", "240", "--regulator", "adj-1v25"],
     "r1", lambda pairs: pairs[0]["r2"] == 715 and round(pairs[0]["vout"], 3) == 5.010
     and round(pairs[0]["vout_min"], 3) == 4.704 and round(pairs[0]["vout_max"], 3) == 5.323),
    ("vout=-12&regulator=neg-1v25&series=E96&r1=120&count=1",
     ["pair", "-12", "--regulator", "neg-1v25", "--series", "E96", "--r1", "120", "--count", "1"],
     "negative", lambda pairs: pairs[0]["r2"] == 1020 and round(pairs[0]["vout"], 2) == -11.94),
    ("vout=3.3&regulator=FB-0V8&series=E24&r1-range=10k..100k",
     ["pair", "3.3", "--regulator", "fb-0v8", "--series", "E24", "--r1-range", "10k..100k"],
     "r2", lambda pairs: (pairs[0]["r1"], pairs[0]["r2"]) == (75000, 24000)),
]


@test
def the_regulator_examples_read_as_ostrevo_calc_gives_them(page):
    for query, args, picture, figures in REGULATOR_CASES:
        page.open(query)
        expect_pair_table(page, args)
        answer = native_json(*args)
        expect(figures(answer["pairs"]), (query, answer["pairs"][0]))
        expect_equal(shown_picture(page), [picture])
        # The first row's resistors stand beside the picture's.
        expect_equal(resistor_labels(page), shown_pairs(page)[0][:2])


@test
def a_regulator_chosen_by_hand_fills_the_fields_and_its_link_reproduces_the_table(page):
    # Custom: today's defaults, written with the Russian page's comma.
    expect_equal(page.el("PairVref").get_attribute("placeholder"), "1,25")
    expect_equal(page.el("PairR1Low").get_attribute("placeholder"), "100")
    expect(not page.el("PairDividerRatio").is_displayed(), "no divider rule without a model")
    Select(page.el("PairRegulator")).select_by_value("adj-1v25")
    expect_equal([page.el(i).get_attribute("placeholder") for i in
                  ("PairVref", "PairVrefMin", "PairVrefMax", "PairIadj", "PairIadjMax")],
                 ["1,25", "1,2", "1,3", "50u", "100u"])
    Select(page.el("PairRegulator")).select_by_value("fb-0v8")
    expect(page.el("PairDividerRatio").is_displayed(), "a feedback pin has the divider rule")
    expect_equal(page.el("PairDividerRatio").get_attribute("placeholder"), "100")
    expect_equal(shown_picture(page), ["r2"])
    page.type("PairVout", "3,3")
    page.type("PairR1Low", "10k")
    page.type("PairR1High", "100k")
    page.type("PairDividerRatio", "1000")
    page.el("BtnPair").click()
    args = ["pair", "3.3", "--regulator", "fb-0v8", "--r1-range", "10k..100k", "--divider-ratio", "1000"]
    expect_pair_table(page, args)
    table = shown_pairs(page)
    query = urllib.parse.parse_qs(urllib.parse.urlsplit(page.driver.current_url).query)
    expect_equal((query["regulator"], query["divider-ratio"]), (["fb-0v8"], ["1000"]))
    # The link alone, in a fresh load, gives the same table under the same heading.
    heading = heading_lines(page)
    page.driver.get(page.driver.current_url)
    wait_ready(page.driver)
    expect_equal((heading_lines(page), shown_pairs(page)), (heading, table))
    expect_equal(Select(page.el("PairRegulator")).first_selected_option.get_attribute("value"), "fb-0v8")


LIST_FILE = """(datafile (version 2) (date "2024-01-01") (tool "test")
  (regulators
    (regulator "My317" (reg_vref 1.25) (reg_iadj 50) (reg_type 3terminal))
    (regulator "MyFB" (reg_vref_min 0.59) (reg_vref_typ 0.6) (reg_vref_max 0.61) (reg_iadj_typ 0.01) (reg_iadj_max 0.1) (reg_type normal))))
"""
BAD_LIST_FILE = """(datafile (version 2)
  (regulators
    (regulator "X" (reg_vref 1.25) (reg_typ normal))))
"""


@test
def a_list_file_opened_in_the_browser_offers_its_models(page):
    with tempfile.TemporaryDirectory() as folder:
        for name, text in (("mine.pcbcalc", LIST_FILE), ("bad.pcbcalc", BAD_LIST_FILE)):
            with open(os.path.join(folder, name), "w", encoding="utf-8") as file:
                file.write(text)
        # A malformed file: where and why, as ostrevo-calc says it, beside the control.
        page.el("PairRegulatorFile").send_keys(os.path.join(folder, "bad.pcbcalc"))
        WebDriverWait(page.driver, 5).until(lambda d: field_message(page, "PairRegulatorFile"))
        refused = subprocess.run([NATIVE_CLI, "--language", "ru", "regulators", "--regulators", "bad.pcbcalc"],
                                 capture_output=True, text=True, cwd=folder)
        expect_equal(field_message(page, "PairRegulatorFile"),
                     ("field-message error", refused.stderr.strip().removeprefix("ostrevo-calc: ")))
        expect("bad.pcbcalc:3:" in refused.stderr, refused.stderr)
        # A good one: its models first, the first chosen; the other by hand.
        page.el("PairRegulatorFile").send_keys(os.path.join(folder, "mine.pcbcalc"))
        WebDriverWait(page.driver, 5).until(lambda d: field_message(page, "PairRegulatorFile") is None
                                            and Select(page.el("PairRegulator")).first_selected_option
                                            .get_attribute("value") == "My317")
        Select(page.el("PairRegulator")).select_by_value("MyFB")
        page.type("PairVout", "1,8")
        page.el("BtnPair").click()
        expect_pair_table(page, ["pair", "1.8", "--regulators", "mine.pcbcalc", "--regulator", "MyFB"],
                          cwd=folder)
        expect_equal(shown_picture(page), ["r2"])
        # The address names the model and its file, not the file's contents:
        # opened again elsewhere, the page asks for the file.
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(page.driver.current_url).query)
        expect_equal((query["regulator"], query["regulators-file"]), (["MyFB"], ["mine.pcbcalc"]))
    with tempfile.TemporaryDirectory() as profile:
        driver = browser("ru-RU", profile)
        try:
            fresh = Page(driver, page.driver.current_url)
            kind, text = field_message(fresh, "PairRegulator")
            expect(kind == "field-message error" and "mine.pcbcalc" in text and "MyFB" in text, text)
            expect(not fresh.el("PairTable").is_displayed(), "no table without the file")
        finally:
            driver.quit()


@test
def the_faults_left_open_before(page):
    # An R1 range beside a fixed R1 is refused, as ostrevo-calc refuses both options.
    page.open("vout=5&r1=240&r1-range=100..200")
    expect_equal(field_message(page, "PairR1Low"),
                 ("field-message error", "R1: задайте R1 или диапазон R1, но не оба"))
    expect(not page.el("PairTable").is_displayed(), "no table")
    # An empty VOUT: nothing asked, so neither a table nor a refusal.
    page.open("vout=&series=E96")
    expect_equal(field_message(page, "PairVout"), None)
    expect(not page.el("PairMessage").is_displayed(), "no message")
    expect(not page.el("PairTable").is_displayed(), "no table")
    page.el("BtnPair").click()
    expect_equal(field_message(page, "PairVout"), None)


# The parts bins of the engine's tests: a stock list of ten values and one
# line that is none.
PARTS_BINS = os.path.realpath(os.path.join(HERE, "..", "design", "parts_bins"))


def shown_legs(page):
    """How the shown picture draws each leg: single, series or parallel."""
    return page.driver.execute_script("""
        const picture = Array.from(document.querySelectorAll('#PairCircuit [data-picture]'))
          .find((p) => !p.hidden);
        return ['r1', 'r2'].map((leg) => Array.from(picture.querySelectorAll(`[data-leg="${leg}"]`))
          .filter((path) => getComputedStyle(path).display !== 'none').map((path) => path.dataset.kind));""")


def stock_status(page):
    return page.el("PairStockStatus").text


@test
def a_stock_file_and_three_parts_give_combinations_drawn_two_resistors_a_leg(page):
    Select(page.el("PairParts")).select_by_visible_text("3")
    page.el("PairStockFile").send_keys(os.path.join(PARTS_BINS, "stock.txt"))
    WebDriverWait(page.driver, 5).until(lambda d: stock_status(page) != "")
    # The name and the count beside the button, each value left out below
    # it as ostrevo-calc says it; the file's values stand in the series' place.
    expect_equal(stock_status(page), "stock.txt: прочитано номиналов — 10")
    refused = subprocess.run([NATIVE_CLI, "--language", "ru", "pair", "5", "--stock", "stock.txt"],
                             capture_output=True, text=True, cwd=PARTS_BINS, env={**os.environ, "LC_ALL": "C"})
    expect_equal(page.el("PairStockNotes").text, refused.stderr.strip().removeprefix("ostrevo-calc: "))
    expect(not page.el("PairSeries").is_enabled(), "the series waits while a file is open")
    page.type("PairVout", "5")
    page.el("BtnPair").click()
    expect_pair_table(page, ["pair", "5", "--stock", "stock.txt", "--parts", "3"], cwd=PARTS_BINS)
    rows = shown_pairs(page)
    # 220 ∥ 220 over 330, then 220 over 330 + 330: the picture follows the row.
    expect("∥" in rows[0][0] and "+" in rows[1][1], rows[:2])
    expect_equal(shown_legs(page), [["parallel"], ["single"]])
    # The file's name, its notes and the button that clears it pass axe too.
    expect_equal(run_axe(page), [])
    page.el("PairTableBody").find_elements(By.TAG_NAME, "tr")[1].click()
    expect_equal(shown_legs(page), [["single"], ["series"]])
    # Beside R2 its composition over its value, on a line each.
    expect_equal(page.driver.execute_script("""
        const picture = Array.from(document.querySelectorAll('#PairCircuit [data-picture]'))
          .find((p) => !p.hidden);
        return ['r1', 'r2'].map((leg) => Array.from(
          picture.querySelector(`[data-value="${leg}"]`).childNodes, (line) => line.textContent));"""),
                 [[rows[1][0]], rows[1][1].rsplit(" = ", 1)[0:1] + ["= " + rows[1][1].rsplit(" = ", 1)[1]]])
    # Such a row has no R1 and R2 for the operating point, which says so.
    expect("плечо из двух резисторов" in page.el("PointMessage").text, page.el("PointMessage").text)
    expect_equal(page.el("PointR1").get_property("value"), "")
    # The address keeps the parts, not the file.
    query = dict(urllib.parse.parse_qsl(urllib.parse.urlsplit(page.driver.current_url).query))
    expect_equal((query.get("parts"), "stock" in query), ("3", False))
    # Cleared, the pairs come from the series again, still of up to three parts.
    page.el("BtnStockClear").click()
    expect_equal(stock_status(page), "")
    expect(page.el("PairSeries").is_enabled(), "the series is back")
    expect(not page.el("BtnStockClear").is_displayed(), "nothing left to clear")
    expect_pair_table(page, ["pair", "5", "--parts", "3"])
    page.open(urllib.parse.urlsplit(page.driver.current_url).query)
    expect_equal(Select(page.el("PairParts")).first_selected_option.text, "3")
    expect_pair_table(page, ["pair", "5", "--parts", "3"])


@test
def values_preferred_from_a_schematic_rank_first_and_the_others_name_their_new_values(page):
    # The schematic's resistors are 10k, 4k7 and 1k (its capacitor and its
    # resistor not fitted left out).
    Select(page.el("PairRegulator")).select_by_value("fb-0v8")
    Select(page.el("PairParts")).select_by_visible_text("3")
    page.el("PairPreferFile").send_keys(os.path.join(PARTS_BINS, "board.kicad_sch"))
    WebDriverWait(page.driver, 5).until(lambda d: page.el("PairPreferStatus").text != "")
    expect_equal(page.el("PairPreferStatus").text, "board.kicad_sch: прочитано номиналов — 3")
    expect(page.el("PairSeries").is_enabled(), "any series value may still be used")
    page.type("PairVout", "3,3")
    page.type("PairMaxError", "1")
    page.el("BtnPair").click()
    expect_pair_table(page, ["pair", "3.3", "--regulator", "fb-0v8", "--prefer", "board.kicad_sch",
                             "--parts", "3", "--max-error", "1"], cwd=PARTS_BINS)
    # Within 1 %, the dividers of the board's values alone first: 10k + 4k7
    # over 4k7 among them.
    rows = shown_pairs(page)
    expect_equal(column_titles(page)[-1], "Новые номиналы")
    expect(rows[0][-1] == rows[1][-1] == "—" and all(row[-1] != "—" for row in rows[2:]), rows)
    expect(["10 кОм + 4,7 кОм = 14,7 кОм", "4,7 кОм"] in [row[:2] for row in rows[:2]], rows[:2])
    query = dict(urllib.parse.parse_qsl(urllib.parse.urlsplit(page.driver.current_url).query))
    expect_equal((query.get("max-error"), "prefer" in query), ("1", False))
    # Cleared, the table loses the column, and a bound without preferred
    # values is refused beside its field, as the command line refuses it.
    page.el("BtnPreferClear").click()
    kind, text = field_message(page, "PairMaxError")
    expect_equal((kind, text), ("field-message error",
                                "Допустимая погрешность действует только вместе с файлом "
                                "предпочтительных номиналов"))
    page.el("PairMaxError").clear()
    page.el("BtnPair").click()
    expect(column_titles(page)[-1] != "Новые номиналы", column_titles(page))


@test
def a_file_without_one_value_is_refused_beside_its_button(page):
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "bag.txt"), "w", encoding="utf-8") as file:
            file.write("# a bag of parts\n4R7-ish\n-10k\n")
        page.el("PairStockFile").send_keys(os.path.join(folder, "bag.txt"))
        WebDriverWait(page.driver, 5).until(lambda d: stock_status(page) != "")
        refused = subprocess.run([NATIVE_CLI, "--language", "ru", "pair", "5", "--stock", "bag.txt"],
                                 capture_output=True, text=True, cwd=folder, env={**os.environ, "LC_ALL": "C"})
        lines = [line.removeprefix("ostrevo-calc: ") for line in refused.stderr.strip().split("\n")]
        expect_equal(refused.returncode, 2)
        # The values left out, then why there is nothing to search with.
        expect_equal(page.el("PairStockNotes").text.split("\n") + [stock_status(page)], lines)
        expect_equal(page.el("PairStockStatus").get_attribute("role"), "alert")
        expect_equal(run_axe(page), [])
        expect(page.el("PairSeries").is_enabled(), "the series stays")
        # The pairs come from the series, as if no file had been chosen.
        page.type("PairVout", "5")
        page.el("BtnPair").click()
        expect_pair_table(page, ["pair", "5"])
    # A number of parts the selector does not offer, from an address.
    page.open("vout=5&parts=7")
    kind, text = field_message(page, "PairParts")
    expect(kind == "field-message error" and "'7'" in text, text)


def shown_point(page):
    rows = page.el("PointTableBody").find_elements(By.TAG_NAME, "tr")
    return [[cell.text for cell in row.find_elements(By.CSS_SELECTOR, "th, td")] for row in rows]


# ostrevo-calc check's json names of the verdicts the page's rows carry.
VERDICT_KEYS = {"junction": "thermal", "headroom": "headroom", "minimum_load": "minimum_load",
                "r1_power": "resistor_power", "capacitor": "adjust_capacitor"}

# The one note the page words apart from check: it names the page's fields where
# ostrevo-calc names its options.
FIELD_NOTES = {
    "Tj не вычислена: выберите корпус или укажите θJA, или θJC с радиатором":
        "Tj не вычислена: укажите --package, --theta-ja или --theta-jc с --heatsink",
    "Tj not computed: choose a package, or give θJA, or θJC with a heatsink":
        "Tj not computed: give --package, --theta-ja, or --theta-jc with --heatsink",
}


def expect_point_as_check(page, args, language="ru"):
    """The operating point's heading, table, notes and verdicts are check's."""
    # The page's separator is the browser locale's, whatever language it speaks.
    separator = ","
    # check's exit status 3 says a check fails; its table is printed all the same.
    result = subprocess.run([NATIVE_CLI, "--language", language, "--decimal-separator", separator,
                             "check", *args], capture_output=True, text=True,
                            env={**os.environ, "LC_ALL": "C"})
    expect(result.returncode in (0, 3), result.stderr)
    lines = [line for line in result.stdout.split("\n") if line]
    expect_equal(page.el("PointTableHeading").text, lines[0])
    shown = [[th.text for th in page.el("PointTableHead").find_elements(By.TAG_NAME, "th")]] + shown_point(page)
    # Empty cells leave no trace in the command line's aligned columns.
    expect_equal([[c for c in row if c] for row in shown],
                 [re.split(r" {2,}", line.strip()) for line in lines[1:1 + len(shown)]])
    notes = [li.text for li in page.el("PointNotes").find_elements(By.TAG_NAME, "li")]
    expect_equal([FIELD_NOTES.get(note, note) for note in notes], lines[1 + len(shown):])
    expect(not any("--" in note for note in notes), f"a note names an option: {notes!r}")
    answer = native_json("check", *args)
    rows = page.el("PointTableBody").find_elements(By.TAG_NAME, "tr")
    verdicts = {row.get_attribute("data-row"): row.get_attribute("data-verdict") for row in rows}
    for row, key in VERDICT_KEYS.items():
        expect_equal((row, verdicts[row]), (row, answer[key]["verdict"]))
    return answer


# The operating point's examples: the address of the page, check's options,
# and what decides each.
POINT_CASES = [
    ("regulator=adj-1v25&point-r1=240&point-r2=720&vin=12&load=1&package=TO-220",
     ["--r1", "240", "--r2", "720", "--regulator", "adj-1v25", "--vin", "12", "--load", "1",
      "--package", "TO-220"],
     lambda a: a["verdict"] == "fails" and round(a["thermal"]["largest_theta"], 1) == 13.7),
    ("regulator=adj-1v25&point-r1=240&point-r2=720&vin=7.5&load=1&theta-ja=5",
     ["--r1", "240", "--r2", "720", "--regulator", "adj-1v25", "--vin", "7.5", "--load", "1",
      "--theta-ja", "5"],
     lambda a: a["headroom"]["verdict"] == "fails" and round(a["headroom"]["worst"], 2) == 2.15),
    ("regulator=adj-1v25&point-r1=1.2k&point-r2=3.6k&vin=9&load=0&theta-jc=3&heatsink=2",
     ["--r1", "1.2k", "--r2", "3.6k", "--regulator", "adj-1v25", "--vin", "9", "--load", "0",
      "--theta-jc", "3", "--heatsink", "2"],
     lambda a: a["minimum_load"]["verdict"] == "fails" and a["headroom"]["verdict"] == "ok"),
    ("vref=1.25&point-r1=240&point-r2=720&vin=10..14&load=0..0.5&ambient=40&ripple-hz=120"
     "&resistor-rating=0.01",
     ["--r1", "240", "--r2", "720", "--vref", "1.25", "--vin", "10..14", "--load", "0..0.5",
      "--ambient", "40", "--ripple-hz", "120", "--resistor-rating", "0.01"],
     lambda a: a["resistor_power"]["verdict"] == "fails" and a["regulator"] is None),
]


@test
def the_operating_point_reads_as_ostrevo_calc_check(page):
    for query, args, decides in POINT_CASES:
        page.open(query)
        answer = expect_point_as_check(page, args)
        expect(decides(answer), (query, answer))


@test
def a_row_picked_by_keyboard_is_checked_and_kept_in_the_address(page):
    page.open("vout=5&series=E96&regulator=adj-1v25&r1=240&count=3")
    packages = [o.get_attribute("value") for o in Select(page.el("PointPackage")).options]
    expect_equal(packages, ["", "TO-220", "DPAK", "SOT-223"])
    page.type("PointVin", "12")
    page.type("PointLoad", "0.5")
    Select(page.el("PointPackage")).select_by_value("DPAK")
    rows = page.el("PairTableBody").find_elements(By.TAG_NAME, "tr")
    rows[1].send_keys(Keys.ENTER)
    # The rows are drawn anew with the one picked marked.
    picked = [row.get_attribute("aria-selected") for row in
              page.el("PairTableBody").find_elements(By.TAG_NAME, "tr")]
    expect_equal(picked, ["false", "true", "false"])
    r2 = shown_pairs(page)[1][1]
    expect_equal(resistor_labels(page), shown_pairs(page)[1][:2])
    expect_equal(page.el("PointR2").get_property("value") + " Ом", r2)
    args = ["--r1", "240", "--r2", page.el("PointR2").get_property("value").replace(",", "."),
            "--regulator", "adj-1v25", "--vin", "12", "--load", "0.5", "--package", "DPAK"]
    expect_point_as_check(page, args)
    table = shown_point(page)
    # The link holds the pair and the point; in English it reads as check in English.
    page.driver.get(page.driver.current_url + "&lang=en")
    wait_ready(page.driver)
    expect_point_as_check(page, args, language="en")
    expect(shown_point(page) != table, "the English table")
    expect_equal(page.el("PointR1").get_property("value"), "240")


@test
def refusals_of_the_operating_point_stand_beside_its_fields(page):
    page.open("regulator=adj-1v25&point-r1=240&point-r2=720&vin=x&package=TO-3")
    kind, text = field_message(page, "PointVin")
    expect(kind == "field-message error" and "'x'" in text, text)
    page.open("regulator=adj-1v25&point-r1=240&point-r2=720&vin=12&theta-ja=50&package=TO-220")
    expect_equal(page.el("PointMessage").text,
                 "укажите один путь отвода тепла: корпус, θJA или θJC вместе с радиатором")
    page.open("point-r1=240&vin=12")
    expect_equal(page.el("PointMessage").text, "Для проверки нужны R1, R2 и Vin.")
    expect(not page.el("PointTable").is_displayed(), "no table")


# --- The board statistics ---

def shown_statistics(page):
    """The statistics panel's heading lines and figures, as yield's table has them."""
    heading = page.el("StatHeadingLines").text.split("\n")
    rows = [[cell.text for cell in row.find_elements(By.CSS_SELECTOR, "th, td")]
            for row in page.el("StatTableBody").find_elements(By.TAG_NAME, "tr")]
    return heading + [" ".join(cell for cell in row if cell) for row in rows]


def native_yield(*args):
    """yield's table as the panel shows it: its heading lines, then a label and a value a line."""
    return [re.sub(r"\s+", " ", line).strip()
            for line in native("yield", *args).split("\n") if line]


def native_plot(*args, language="ru", separator=","):
    """What yield --histogram draws: the bars' counts of its csv, the figures and the colours
    (of the bars, the window, the worst case and the band) of its svg."""
    with tempfile.TemporaryDirectory() as folder:
        pictures = {}
        for name in ("plot.csv", "plot.svg"):
            native("yield", *args, "--histogram", os.path.join(folder, name), language=language,
                   separator=separator)
            with open(os.path.join(folder, name), encoding="utf-8") as picture:
                pictures[name] = picture.read()
    counts = [int(line.split(",")[2]) for line in pictures["plot.csv"].split("\n")[1:] if line]
    figures = re.findall(r'<text class="figure"[^>]*>([^<]*)</text>', pictures["plot.svg"])
    colours = dict(re.findall(r"\.(bar|window|worst|sigma)\{(?:fill|stroke):#([0-9a-f]{6})",
                              pictures["plot.svg"]))
    return counts, figures, {part: "rgb({}, {}, {})".format(*bytes.fromhex(colour))
                             for part, colour in colours.items()}


def shown_plot(page):
    """The bars drawn, the figures beside them and the shares' rows."""
    page.driver.execute_script("document.getElementById('StatResult').scrollIntoView()")
    WebDriverWait(page.driver, 5).until(lambda d: d.find_elements(By.CSS_SELECTOR, "#StatPlot svg"))
    bars = len(page.driver.find_elements(By.CSS_SELECTOR, "#StatPlot svg rect.bar"))
    figures = [li.text for li in page.el("StatFigures").find_elements(By.TAG_NAME, "li")]
    shares = [[cell.text for cell in row.find_elements(By.CSS_SELECTOR, "th, td")]
              for row in page.el("StatSharesBody").find_elements(By.TAG_NAME, "tr")]
    return bars, figures, shares


STAT_QUERY = "vout=5&series=E96&regulator=adj-1v25&r1=240&count=3&samples=200000&seed=7"
STAT_ARGS = ["--vout", "5", "--regulator", "adj-1v25", "--r1", "240", "--samples", "200000",
             "--seed", "7"]


@test
def the_statistics_follow_the_chosen_row_and_each_keystroke(page):
    page.open(STAT_QUERY)
    r2 = [row[1].replace(" Ом", "").replace(",", ".") for row in shown_pairs(page)]
    # Restored from the address; of the first row until one is picked.
    expect_equal(page.el("StatSamples").get_property("value"), "200000")
    expect_equal(shown_statistics(page), native_yield(*STAT_ARGS, "--r2", r2[0]))
    # The histogram: a bar for each bin with boards, the figures beside it
    # and a bar a part's share, as the command line's picture has them.
    counts, figures, colours = native_plot(*STAT_ARGS, "--r2", r2[0])
    bars, shown_figures, shares = shown_plot(page)
    expect_equal((bars, shown_figures), (sum(1 for count in counts if count), figures))
    # In the same colours: the plot model's, which the windows draw in too.
    expect_equal(page.driver.execute_script(
        "const style = (part) => getComputedStyle(document.querySelector('#StatPlot svg .' + part));"
        "return {bar: style('bar').fill, window: style('window').fill,"
        " worst: style('worst').stroke, sigma: style('sigma').stroke};"), colours)
    expect_equal(len(colours), 4)
    expect_equal([row[0] for row in shares], ["Vref", "R2", "R1", "Ток вывода", "Температура", "Дрейф"])
    # Each keystroke asks again, and the address follows without a click.
    page.type("StatWindow", "4,8..5,2")
    expect_equal(shown_statistics(page),
                 native_yield(*STAT_ARGS, "--r2", r2[0], "--spec", "4.8..5.2"))
    query = dict(urllib.parse.parse_qsl(urllib.parse.urlsplit(page.driver.current_url).query))
    expect_equal((query["spec"], query["seed"], query["vout"]), ("4,8..5,2", "7", "5"))
    # Another row picked draws that row's boards.
    page.el("PairTableBody").find_elements(By.TAG_NAME, "tr")[2].click()
    expect_equal(shown_statistics(page),
                 native_yield(*STAT_ARGS, "--r2", r2[2], "--spec", "4.8..5.2"))
    # A refusal stands beside its field, in the words of yield's with the panel's name.
    page.type("StatTemp", "85..-40")
    expect_equal(field_message(page, "StatTemp"),
                 ("field-message error",
                  "Температура, °C: в диапазоне '85..-40' нижняя граница выше верхней"))
    expect_equal(page.el("StatTemp").get_attribute("aria-invalid"), "true")
    expect(not page.el("StatResult").is_displayed(), "no figures while refused")
    page.el("StatTemp").clear()
    page.type("StatTemp", "-40..85")
    expect_equal(field_message(page, "StatTemp"), None)
    expect_equal(shown_statistics(page), native_yield(*STAT_ARGS, "--r2", r2[2], "--spec", "4.8..5.2",
                                                     "--temp", "-40..85"))


@test
def the_statistics_panel_holds_a_phone_and_double_zoom(page):
    for width, height in ((360, 740), (640, 450)):
        emulate(page, width, height, 2)
        page.open(STAT_QUERY + "&spec=2%25&temp=-40..85&tcr=100")
        # Drawn once its panel is laid out, near the screen.
        page.driver.execute_script("document.getElementById('StatResult').scrollIntoView()")
        WebDriverWait(page.driver, 5).until(
            lambda d: d.find_elements(By.CSS_SELECTOR, "#StatPlot svg text"))
        fits_width(page, width)
        for element_id in ("StatPlot", "StatShares", "StatWindow", "StatSeed"):
            box = page.driver.execute_script(
                "const r = arguments[0].getBoundingClientRect(); return [r.left, r.right];",
                page.el(element_id))
            expect(box[0] >= 0 and box[1] <= width, f"{element_id} lies within {width} px: {box}")
        # The picture's words keep the page's size: drawn to the figure's width, not shrunk.
        size = page.driver.execute_script(
            "return parseFloat(getComputedStyle(document.querySelector('#StatPlot svg text')).fontSize)"
            " * document.querySelector('#StatPlot svg').getBoundingClientRect().width"
            " / document.querySelector('#StatPlot svg').viewBox.baseVal.width")
        expect(size >= 12, f"the picture's words are {size} px at {width} px")


@test
def screenshots_of_the_statistics_panel(page):
    emulate(page, 1280, 1100, 1)
    for language in ("en", "ru"):
        page.open("vout=5&series=E96&regulator=adj-1v25&r1=240&count=3&spec=4.75..5.25&lang=" + language)
        expect(page.el("StatPlot").is_displayed(), "the histogram is drawn")
        if SCREENSHOT_DIR:
            page.driver.execute_script("document.getElementById('StatHeading').scrollIntoView()")
            page.driver.save_screenshot(os.path.join(SCREENSHOT_DIR, f"web-statistics-{language}.png"))


@test
def the_statistics_wait_for_a_pair(page):
    expect_equal(page.el("StatMessage").text,
                 "Найдите пары: статистика считается для выбранной строки таблицы пар.")
    expect_equal(page.el("StatWindow").get_attribute("placeholder"), "5%")
    expect(not page.el("StatResult").is_displayed(), "no figures without a pair")


# --- The address, copying, the auditors, offline and the next build ---

PAIR_QUERY = "vout=5&series=E96&r1=240"
PAIR_QUERY_ARGS = ["pair", "5", "--series", "E96", "--r1", "240"]


@test
def an_address_opens_with_its_pair_table(page):
    page.open(PAIR_QUERY)
    expect_equal(shown_pairs(page), table_rows(native(*PAIR_QUERY_ARGS), 3))
    expect_equal(page.el("PairVout").get_property("value"), "5")
    expect_equal(Select(page.el("PairSeries")).first_selected_option.text, "E96")
    expect_equal(page.el("PairR1").get_property("value"), "240")
    # The older key of VOUT still opens it.
    page.open(PAIR_QUERY.replace("vout=", "pair="))
    expect_equal(shown_pairs(page), table_rows(native(*PAIR_QUERY_ARGS), 3))
    # A reload shows the same.
    page.driver.refresh()
    wait_ready(page.driver)
    expect_equal(shown_pairs(page), table_rows(native(*PAIR_QUERY_ARGS), 3))


@test
def every_panel_and_the_language_round_trip_through_the_address(page):
    # Asked by hand, each panel writes its fields into the address, a range as one key.
    page.el("RdGrpCalcType2").click()
    page.type("EditOutputVoltage", "5")
    page.type("EditR1Res", "240")
    page.el("BtnCalc").click()
    page.type("PairVout", "12")
    Select(page.el("PairSeries")).select_by_visible_text("E12")
    page.type("PairR1Low", "100")
    page.type("PairR1High", "2k")
    page.type("PairVrefMin", "1,2")
    page.type("PairVrefMax", "1,3")
    page.type("PairCount", "4")
    page.el("BtnPair").click()
    page.type("NearestValue", "4k8")
    page.el("BtnNearest").click()
    select = Select(page.el("Language"))
    select.select_by_index([o.get_attribute("lang") for o in select.options].index("en"))
    query = urllib.parse.parse_qsl(urllib.parse.urlsplit(page.driver.current_url).query)
    expect_equal(query, [("calc", "r2"), ("calc-vout", "5"), ("calc-r1", "240"),
                         ("vout", "12"), ("series", "E12"), ("r1-range", "100..2k"),
                         ("vref-range", "1,2..1,3"), ("count", "4"), ("nearest", "4k8"),
                         ("nearest-series", "E24"), ("lang", "en")])
    memo = page.memo_lines()
    pairs = shown_pairs(page)
    nearest = page.el("NearestResult").text
    # A fresh load of that address shows the same view, in the language picked.
    page.open(urllib.parse.urlsplit(page.driver.current_url).query)
    expect_equal(page.driver.execute_script("return document.documentElement.lang"), "en")
    expect_equal(page.memo_lines(), memo)
    expect_equal(shown_pairs(page), pairs)
    expect_equal(len(pairs), 4)
    expect_equal(page.el("NearestResult").text, nearest)
    expect_equal(page.el("PairR1High").get_property("value"), "2k")
    expect(not page.el("EditR2Res").is_enabled(), "mode r2 computes R2")


@test
def back_and_forward_restore_the_queries(page):
    page.open(PAIR_QUERY)
    first = shown_pairs(page)
    page.el("PairR1").clear()
    page.type("PairR1", "120")
    page.el("BtnPair").click()
    second = shown_pairs(page)
    expect(second != first, "another R1 gives other pairs")
    expect(page.driver.current_url.endswith("?vout=5&series=E96&r1=120"), page.driver.current_url)
    page.driver.back()
    WebDriverWait(page.driver, 5).until(lambda d: shown_pairs(page) == first)
    expect_equal(page.el("PairR1").get_property("value"), "240")
    page.driver.forward()
    WebDriverWait(page.driver, 5).until(lambda d: shown_pairs(page) == second)


@test
def hostile_addresses_are_refused_as_typed(page):
    script = "<script>window.hacked=1</script>"
    image = "<img src=x onerror=window.hacked=1>"
    long_text = "9" * 10000
    page.open(urllib.parse.urlencode({
        "calc": "r2", "calc-vout": image, "pair": script, "series": "<b>E7</b>",
        "count": long_text, "nearest": long_text, "lang": "<i>en</i>", "regulator": image,
        "regulators-file": script, "point-r1": script, "vin": long_text}))
    expect_equal(page.driver.execute_script("return window.hacked"), None)
    expect_equal(page.driver.execute_script(
        "return document.querySelectorAll('script, img, b, i').length"), 2)  # the page's own two scripts
    # Each text stands in its field, as typed, and is refused there.
    expect_equal(page.el("PairVout").get_property("value"), script)
    kind, text = field_message(page, "PairVout")
    expect(kind == "field-message error" and "<script>" in text, text)
    kind, text = field_message(page, "PairSeries")
    expect(kind == "field-message error" and "<b>E7</b>" in text, text)
    kind, _ = field_message(page, "PairCount")
    expect_equal(kind, "field-message error")
    kind, text = field_message(page, "PairRegulator")
    expect(kind == "field-message error" and image in text and script in text, text)
    kind, text = field_message(page, "PointR1")
    expect(kind == "field-message error" and script in text, text)
    expect_equal(field_message(page, "NearestValue")[0], "field-message error")
    expect(not page.el("PairTable").is_displayed(), "no table")
    expect_equal(page.el("EditOutputVoltage").get_property("value"), image)
    expect(page.notice() is not None or page.memo_lines() == [""], "the calculator shows no result")
    # An unknown language is the browser's.
    expect_equal(page.driver.execute_script("return document.documentElement.lang"), "ru")


def grant_clipboard(page):
    origin = "/".join(page.url.split("/")[:3])
    page.driver.execute_cdp_cmd("Browser.grantPermissions", {
        "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})


def clipboard(page):
    return page.driver.execute_async_script(
        "navigator.clipboard.readText().then(arguments[0], (e) => arguments[0]('refused: ' + e))")


def copy_with(page, button):
    page.driver.execute_script("navigator.clipboard.writeText('')")
    page.el(button).click()
    status = "CopyStatus" if button != "BtnCopyLink" else "LinkStatus"
    WebDriverWait(page.driver, 5).until(lambda d: page.el(status).text != "")
    expect_equal(page.el(status).text, "Скопировано в буфер обмена.")
    return clipboard(page)


@test
def the_copy_buttons_copy_the_documented_texts(page):
    grant_clipboard(page)
    page.open(PAIR_QUERY + "&count=4")
    args = PAIR_QUERY_ARGS + ["--count", "4"]
    # The command line's csv, byte for byte, whatever the page's separator.
    expect_equal(copy_with(page, "BtnCopyCsv"), native(*args, "--format", "csv"))
    # The table as shown: headings, then the rows, a tab between cells.
    rows = table_rows(native(*args), 2)
    expect_equal(copy_with(page, "BtnCopyTable"), "".join("\t".join(r) + "\n" for r in rows))
    sort_by(page, 1)
    sort_by(page, 1)
    shown = [column_titles(page)] + shown_pairs(page)
    expect(shown[1:] != rows[1:], "the order changed")
    expect_equal(copy_with(page, "BtnCopyTable"), "".join("\t".join(r) + "\n" for r in shown))
    # The link is the address, which holds the query.
    link = copy_with(page, "BtnCopyLink")
    expect_equal(link, page.driver.current_url)
    expect(link.endswith("?" + PAIR_QUERY + "&count=4"), link)


def run_axe(page):
    if not hasattr(run_axe, "source"):
        with open(AXE_SCRIPT, encoding="utf-8") as script:
            run_axe.source = script.read()
    page.driver.execute_script(run_axe.source)
    result = page.driver.execute_async_script("""
        const done = arguments[0];
        axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']}})
          .then((r) => done(r.violations.map((v) => ({id: v.id, help: v.help,
                 nodes: v.nodes.map((n) => n.target.join(' ')).slice(0, 5)}))),
                (e) => done([{id: 'axe failed', help: String(e), nodes: []}]));""")
    return result


@test
def axe_finds_no_violation_on_any_panel(page):
    # Every panel answered, then every panel refusing, in both languages, at
    # a phone's and a desktop's width, the About text open.
    answered = ("calc=r2&calc-vout=5&calc-r1=240&" + PAIR_QUERY + "&count=3&iadj=50&nearest=4k8"
                "&regulator=adj-1v25&point-r1=240&point-r2=715&vin=12&load=0.5&package=TO-220")
    refused = ("calc=r2&calc-vout=x&pair=x&tolerance=25&vref-range=1.3..1.2&nearest=0"
               "&regulator=adj-1v25&point-r1=240&vin=x&theta-jc=3")
    found = []
    for width, height in ((360, 740), (1280, 900)):
        emulate(page, width, height, 1)
        for language in ("ru", "en"):
            for query in (answered, refused):
                page.open(query + "&lang=" + language)
                page.driver.execute_script("document.getElementById('About').open = true")
                expect(page.el("PairMessage").is_displayed() or page.el("PairTable").is_displayed()
                       or field_message(page, "PairVout"), "the pair panel answered")
                for violation in run_axe(page):
                    found.append((width, language, query.split("&")[1], violation))
    expect_equal(found, [])


@test
def the_page_is_installable(page):
    WebDriverWait(page.driver, 10).until(lambda d: d.execute_script(
        "return navigator.serviceWorker.controller !== null"))
    errors = page.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
    expect_equal(errors.get("installabilityErrors"), [])
    manifest = page.driver.execute_cdp_cmd("Page.getAppManifest", {})
    expect_equal(manifest.get("errors"), [])


@test
def prints_the_inputs_the_table_and_the_circuit_on_one_sheet(page):
    page.open("calc=r2&calc-vout=5&calc-r1=240&" + PAIR_QUERY + "&nearest=4k8")
    page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    try:
        shown = page.driver.execute_script("""
            return ['PairVout', 'PairTable', 'ImgCircuit', 'MemoResult', 'BtnPair', 'BtnCopyCsv',
                    'Language', 'About']
              .map((id) => getComputedStyle(document.getElementById(id)).display !== 'none'
                           && document.getElementById(id).getClientRects().length > 0);""")
        expect_equal(shown, [True, True, True, True, False, False, False, False])
    finally:
        page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
    pdf = base64.b64decode(page.driver.execute_cdp_cmd("Page.printToPDF", {
        "paperWidth": 8.27, "paperHeight": 11.69, "printBackground": False})["data"])
    expect_equal(len(re.findall(rb"/Type\s*/Page\b", pdf)), 1)


def set_offline(driver, offline):
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": offline, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})


class Offline:
    """The page's network emulated offline and, since the emulation of a page
    does not reach its service worker's own requests, the host gone too;
    back online, the host serves the same folder at the same address."""

    def __init__(self, driver, server, site):
        self.driver, self.server, self.site = driver, server, site

    def __enter__(self):
        self.server.shutdown()
        self.server.server_close()
        set_offline(self.driver, True)

    def __exit__(self, *exc):
        set_offline(self.driver, False)
        self.server = serve(self.site, self.server.server_address[1])
        return False


def wait_controlled(driver, build):
    """Until the service worker of the build serves the page and holds only its own cache."""
    WebDriverWait(driver, 15).until(lambda d: d.execute_async_script("""
        const [build, done] = arguments;
        (async () => {
          const controller = navigator.serviceWorker.controller;
          const names = await caches.keys();
          return controller !== null && names.length === 1 && names[0].endsWith(' ' + build);
        })().then(done, () => done(false));""", build))


def loaded_builds(driver):
    """The builds named in the addresses of the scripts the page loaded: the
    module's worker's, which names the same build for the module's."""
    return sorted(set(driver.execute_script("""
        return performance.getEntriesByType('resource').map((e) => e.name)
          .filter((n) => /(worker|ostrevo)\\.(js|wasm)/.test(n)).map((n) => new URL(n).searchParams.get('v'));""")))


# Appended to the next build's ostrevo.js: the module's worker then answers
# "build?" with the build's mark, which only that script carries.
NEXT_BUILD_MARK = """
self.addEventListener('message', (event) => {
  if (event.data === 'build?') self.postMessage({ testBuild: 'next' });
});
"""


def worker_build_mark(driver):
    """The mark of the script the page's module worker runs, None without one."""
    return driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const worker = window.ostrevoWorker;
        const hear = (event) => {
          if (event.data && event.data.testBuild) done(event.data.testBuild);
        };
        worker.addEventListener('message', hear);
        worker.postMessage('build?');
        setTimeout(() => done(null), 1000);""")


def computes_pairs(page):
    page.el("PairVout").clear()
    page.type("PairVout", "5")
    page.el("BtnPair").click()
    expect_equal(shown_pairs(page), table_rows(native("pair", "5"), 3))


def works_offline_and_takes_the_next_build():
    """Offline after one visit; then a new build on the host shows after one
    reload, whole: its page, script and module, never one beside another's.
    The site lies in a folder of the host, not at its root."""
    with tempfile.TemporaryDirectory() as host, tempfile.TemporaryDirectory() as profile, \
            tempfile.TemporaryDirectory() as parts:
        site = os.path.join(host, "tools", "ostrevo")
        shutil.copytree(SITE_DIR, site)
        server = serve(host)
        driver = browser("ru-RU", profile)
        try:
            url = f"http://127.0.0.1:{server.server_address[1]}/tools/ostrevo/index.html"
            page = Page(driver, url)
            first = driver.execute_script("return document.documentElement.dataset.build")
            wait_controlled(driver, first)

            offline = Offline(driver, server, host)
            with offline:
                page.open(PAIR_QUERY)
                expect_equal(shown_pairs(page), table_rows(native(*PAIR_QUERY_ARGS), 3))
                page.open("")
                computes_pairs(page)
            server = offline.server

            # The next build: one text of the page changed, the script changed
            # in a way the page can tell, stamped as the build stamps a site.
            shutil.copytree(PARTS_DIR, parts, dirs_exist_ok=True)
            index = os.path.join(parts, "index.html")
            with open(index, encoding="utf-8") as file:
                text = file.read()
            version = re.search(r"</span> ([0-9.]+)</p>", text).group(1)
            with open(index, "w", encoding="utf-8") as file:
                file.write(text.replace(f"</span> {version}</p>", "</span> 99.0</p>"))
            with open(os.path.join(parts, "ostrevo.js"), "a", encoding="utf-8") as file:
                file.write(NEXT_BUILD_MARK)
            subprocess.run(["cmake", f"-DPARTS={parts}", f"-DOUTPUT={site}", "-P", STAMP_SCRIPT],
                           check=True, capture_output=True)
            with open(os.path.join(site, "index.html"), encoding="utf-8") as file:
                second = re.search(r'data-build="([0-9a-f]+)"', file.read()).group(1)
            expect(second != first, "the next build has an id of its own")

            driver.refresh()
            wait_ready(driver)
            expect(driver.find_element(By.TAG_NAME, "footer").text.endswith("99.0"),
                   driver.find_element(By.TAG_NAME, "footer").text)
            expect_equal(worker_build_mark(driver), "next")
            expect_equal(loaded_builds(driver), [second])
            computes_pairs(page)

            # Once the next build's worker has taken over, offline is that build alone.
            wait_controlled(driver, second)
            offline = Offline(driver, server, host)
            with offline:
                page.open("")
                expect(driver.find_element(By.TAG_NAME, "footer").text.endswith("99.0"),
                       "the page of the next build")
                expect_equal(worker_build_mark(driver), "next")
                expect_equal(loaded_builds(driver), [second])
                computes_pairs(page)
            server = offline.server
        finally:
            driver.quit()
            server.shutdown()


def follows_the_browser_language(url):
    """A browser whose languages have no catalog gets English, one that asks
    for Russian first gets Russian."""
    for language, code, button in (("de-DE,en-GB", "en", "Calculate"), ("ru-RU,en-US", "ru", "Рассчитать")):
        with tempfile.TemporaryDirectory() as profile:
            driver = browser(language, profile)
            try:
                page = Page(driver, url)
                expect_equal(driver.execute_script("return document.documentElement.lang"), code)
                expect_equal(page.el("BtnCalc").text, button)
            finally:
                driver.quit()


def says_so_when_the_module_does_not_load():
    """A site without its module: the page's own notice, in both languages,
    instead of a page that waits for ever."""
    with tempfile.TemporaryDirectory() as site, tempfile.TemporaryDirectory() as profile:
        with open(os.path.join(SITE_DIR, "index.html"), encoding="utf-8") as page:
            with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as copy:
                copy.write(page.read())
        server = serve(site)
        driver = browser("ru-RU", profile)
        try:
            driver.get(f"http://127.0.0.1:{server.server_address[1]}/index.html")
            failed = driver.find_element(By.ID, "LoadFailed")
            WebDriverWait(driver, 10).until(lambda d: failed.is_displayed())
            expect_equal(failed.text, "Не удалось загрузить модуль расчета. / "
                                      "The calculation module could not be loaded.")
            expect(not driver.find_element(By.ID, "Loading").is_displayed(), "loading is over")
        finally:
            driver.quit()
            server.shutdown()


def main():
    server = serve(SITE_DIR)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    passed = failed = 0
    with tempfile.TemporaryDirectory() as profile:
        driver = browser("ru-RU", profile)
        try:
            # OSTREVO_WEB_TESTS=words runs only the tests whose names hold one of them.
            only = os.environ.get("OSTREVO_WEB_TESTS", "").split()
            for function in TESTS:
                if only and not any(word in function.__name__ for word in only):
                    continue
                try:
                    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
                    function(Page(driver, url))
                    passed += 1
                    print(f"PASS {function.__name__}")
                except Exception:  # a failed check or a browser error: both fail the test
                    failed += 1
                    print(f"FAIL {function.__name__}")
                    traceback.print_exc(file=sys.stdout)
            # Each of these starts a browser of its own.
            for name, check in (("follows_the_browser_language", lambda: follows_the_browser_language(url)),
                                ("says_so_when_the_module_does_not_load", says_so_when_the_module_does_not_load),
                                ("works_offline_and_takes_the_next_build", works_offline_and_takes_the_next_build)):
                if only and not any(word in name for word in only):
                    continue
                try:
                    check()
                    passed += 1
                    print(f"PASS {name}")
                except Exception:
                    failed += 1
                    print(f"FAIL {name}")
                    traceback.print_exc(file=sys.stdout)
            errors = [entry for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
            if errors:
                failed += 1
                print(f"FAIL the page logged errors: {errors}")
        finally:
            driver.quit()
            server.shutdown()
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 and passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
