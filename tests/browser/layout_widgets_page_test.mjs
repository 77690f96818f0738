// Layouts, presses and inputs of a program built with `ஸெவோ -b`, as the page
// shows them, one scenario per run: a centred column, a row with expanded
// children, buttons' sizes and faces, children hidden by named state,
// percentage widths, nested scrolling, presses on nested pressables, and
// text inputs clipped by a list and hidden by a dialog. Flat boxes mark where
// each child is drawn; the numbers are the layout's own.
//
// Usage: node layout_widgets_page_test.mjs COMPILER WORK_DIR SCENARIO
import { resolve } from 'node:path';
import { nextFrames } from './browser.mjs';
import { colourAt } from './pixel_checks.mjs';
import { checkProgramPage, recordDrawnTexts, reportAndExit, shot, webProgram } from './program_page.mjs';

const BACKGROUND = '#203040';
const [RED, GREEN, BLUE, YELLOW] = ['#EF4444', '#22C55E', '#3B82F6', '#EAB308'];
const BUTTON_FACE = '#3B82F6';
const TEXT_BUTTON_LABEL = '#1E88E5';

// A flat box of a fixed size; `more` adds keys such as a view name.
const box = (width, height, colour, more = '') =>
  `பெட்டி(${width ? `அகலம்: ${width} ` : ''}உயரம்: ${height} ${more} பெட்டி_பாணி(பெட்டிபின்னணி: "${colour}"))`;

// Each [x, y, colour] must show that colour.
const pixels = (image, points) => points.map(([x, y, colour]) => colourAt(image, [x, y], colour));

// The horizontal extent of `colour` along row y: [first, last] pixel, or null.
function extentAlong(image, y, colour) {
  let first = null, last = null;
  for (let x = 0; x < image.width; x++)
    if (!colourAt(image, [x, y], colour)) {
      if (first === null) first = x;
      last = x;
    }
  return first === null ? null : [first, last];
}

function expectExtent(image, y, colour, wanted, what) {
  const seen = extentAlong(image, y, colour);
  if (seen && Math.abs(seen[0] - wanted[0]) <= 1 && Math.abs(seen[1] - wanted[1]) <= 1) return null;
  return `${what}: ${colour} along y ${y} spans ${JSON.stringify(seen)}, expected ${JSON.stringify(wanted)}`;
}

// Pixels within `tolerance` of `hex` inside a region.
function countIn(image, [x, y, w, h], hex, tolerance = 40) {
  let count = 0;
  for (let j = y; j < y + h; j++) for (let i = x; i < x + w; i++) if (!colourAt(image, [i, j], hex, tolerance)) count++;
  return count;
}

const namedState = (page, key) =>
  page.evaluate((k) => Module.ccall('zelvo_ui_get_named_state', 'number', ['string', 'number'], [k, 0]), key);

// What the page shows of the input bound to `key`: display, rectangle, clip.
const inputOf = (page, key) => page.evaluate((k) => {
  const el = document.getElementById(`zelvo_input_${k}`);
  return el && { display: el.style.display, top: parseFloat(el.style.top), width: parseFloat(el.style.width),
    clip: el.style.clipPath };
}, key);

const focusedId = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

const SCENARIOS = {
  // A column 400 high (the box's height) aligned "மையம்", spacing 10, with
  // children 40, 60 and 50 high: the block is 170 high, so the children start
  // at 115, 165 and 235; each is centred across the 1280 wide page.
  centred_column: {
    body: `பெட்டி(உயரம்: 400
                நெடுவரிசை(சீரமைப்பு: மையம் இடைவெளி: 10)(
                    ${box(200, 40, RED)}
                    ${box(100, 60, GREEN)}
                    ${box(300, 50, BLUE)}
                )
            )`,
    async check(page) {
      const image = await shot(page);
      return [
        expectExtent(image, 135, RED, [540, 739], 'first child'),
        expectExtent(image, 195, GREEN, [590, 689], 'second child'),
        expectExtent(image, 260, BLUE, [490, 789], 'third child'),
        ...pixels(image, [[640, 113, BACKGROUND], [640, 116, RED], [640, 154, RED], [640, 157, BACKGROUND],
          [640, 163, BACKGROUND], [640, 166, GREEN], [640, 224, GREEN], [640, 227, BACKGROUND],
          [640, 233, BACKGROUND], [640, 236, BLUE], [640, 284, BLUE], [640, 287, BACKGROUND]]),
      ];
    },
  },

  // A row 600 wide with spacing 20: a fixed child 100 wide, expanded children
  // with factors 1 and 3, another fixed child 100 wide. The fixed children and
  // the three gaps take 260, so the expanded ones share 340 as 85 and 255.
  expanded_row: {
    body: `பெட்டி(அகலம்: 600 உயரம்: 100
                கிடைவரிசை(இடைவெளி: 20)(
                    ${box(100, 50, RED)}
                    விரிவாக்கம்(${box(0, 50, GREEN)})
                    விரிவாக்கம்(பங்கு: 3 ${box(0, 50, YELLOW)})
                    ${box(100, 50, BLUE)}
                )
            )`,
    async check(page) {
      const image = await shot(page);
      return [
        expectExtent(image, 25, RED, [0, 99], 'fixed child'),
        expectExtent(image, 25, GREEN, [120, 204], 'expanded child of factor 1'),
        expectExtent(image, 25, YELLOW, [225, 479], 'expanded child of factor 3'),
        expectExtent(image, 25, BLUE, [500, 599], 'the child after the expanded ones'),
        ...pixels(image, [[25, 48, RED], [25, 52, BACKGROUND], [700, 25, BACKGROUND]]),
      ];
    },
  },

  // Buttons at their measured sizes, in a column from (40, 40) with spacing
  // 20: a 5-letter label measures 100 by 40, a 10-letter one 10 × 8.8 + 40 =
  // 128 by 40, a 2-letter text button 60 by 40. The button's face is blue with
  // a shadow under it and a light tint while the pointer is over it; the text
  // button's face is clear and only its blue label shows.
  button_face: {
    body: `உள்_இவெ(40
                நெடுவரிசை(இடைவெளி: 20)(
                    பொத்தான்("Hello")
                    பொத்தான்("HelloWorld")
                    உரைபொத்தான்("OK")
                )
            )`,
    async check(page) {
      let image = await shot(page);
      const failures = [
        expectExtent(image, 50, BUTTON_FACE, [40, 139], 'five-letter button'),
        expectExtent(image, 110, BUTTON_FACE, [40, 167], 'ten-letter button'),
        ...pixels(image, [[60, 41, BUTTON_FACE], [60, 78, BUTTON_FACE], [60, 83, BACKGROUND],
          [50, 180, BACKGROUND], [90, 163, BACKGROUND]]),
      ];
      // The shadow: darker than the page just under the face, gone further down.
      const under = image.at(60, 81), page0 = image.at(60, 90);
      if (!(under[2] < page0[2] - 3)) failures.push(`no shadow under the button: rgb(${under}) against rgb(${page0})`);
      // White label ink inside the face, the text button's blue ink inside its 60 by 40.
      if (countIn(image, [40, 40, 100, 40], '#FFFFFF', 60) < 30) failures.push('no white label on the button');
      const label = countIn(image, [40, 160, 60, 40], TEXT_BUTTON_LABEL, 60);
      if (label < 20) failures.push(`only ${label} pixels of the text button's blue label`);
      if (countIn(image, [100, 150, 200, 60], TEXT_BUTTON_LABEL, 60) > 0) failures.push('text button label outside 60 wide');
      // Hovered: the whole face is tinted lighter, the page around it is not.
      await page.mouse.move(120, 60);
      await nextFrames(page);
      image = await shot(page);
      const tinted = image.at(45, 60);
      if (!(tinted[0] > 66 && tinted[1] > 136)) failures.push(`hovered face not tinted: rgb(${tinted})`);
      failures.push(colourAt(image, [45, 120], BUTTON_FACE));
      const cursor = await page.evaluate(() => document.getElementById('canvas').style.cursor);
      if (cursor !== 'pointer') failures.push(`cursor over the button is "${cursor}"`);
      return failures;
    },
  },

  // A column with spacing 10: a button 40 high, a child 60 high shown by the
  // state "extra", a child 50 high. Each click on the button flips the state;
  // while it is off the last child moves up into the hidden child's place.
  hidden_child: {
    body: `பெட்டி(அகலம்: 400 உயரம்: 400
                நெடுவரிசை(இடைவெளி: 10)(
                    பொத்தான்("Hide" அழுத்தினால்: நிலை_மாற்று("extra", 1))
                    ${box(300, 60, GREEN, 'காட்சி_பெயர்: "extra"')}
                    ${box(300, 50, BLUE)}
                )
            )`,
    async check(page) {
      let image = await shot(page);
      const failures = pixels(image, [[200, 55, GREEN], [200, 105, GREEN], [200, 125, BLUE], [200, 165, BLUE],
        [200, 175, BACKGROUND]]);
      await page.mouse.click(50, 20);
      await nextFrames(page);
      await page.mouse.move(900, 600);
      await nextFrames(page);
      image = await shot(page);
      failures.push(...pixels(image, [[200, 45, BACKGROUND], [200, 55, BLUE], [200, 95, BLUE],
        [200, 105, BACKGROUND], [200, 125, BACKGROUND]]));
      if (countIn(image, [0, 0, 1280, 720], GREEN, 6) > 0) failures.push('the hidden child is still drawn');
      await page.mouse.click(50, 20);
      await nextFrames(page);
      image = await shot(page);
      failures.push(...pixels(image, [[200, 55, GREEN], [200, 125, BLUE], [200, 175, BACKGROUND]]));
      return failures;
    },
  },
  // A row with spacing 20 whose middle child is named "side_modal": a name
  // with "modal" in it is hidden until the state is set, and the last child
  // stands where the hidden one would be; set, the hidden one pushes it on.
  hidden_in_row: {
    body: `கிடைவரிசை(இடைவெளி: 20)(
                ${box(100, 50, RED)}
                ${box(100, 50, GREEN, 'காட்சி_பெயர்: "side_modal"')}
                ${box(100, 50, BLUE)}
            )`,
    async check(page) {
      let image = await shot(page);
      const failures = [expectExtent(image, 25, RED, [0, 99], 'first child'),
        expectExtent(image, 25, BLUE, [120, 219], 'child after the hidden one'), extentAlong(image, 25, GREEN) &&
          'the hidden child is drawn'];
      await page.evaluate(() => Module.ccall('zelvo_ui_set_named_state', null, ['string', 'number'], ['side_modal', 1]));
      await nextFrames(page);
      image = await shot(page);
      failures.push(expectExtent(image, 25, GREEN, [120, 219], 'shown child'),
        expectExtent(image, 25, BLUE, [240, 339], 'child after the shown one'));
      return failures;
    },
  },

  // Boxes 300 by 200 placing a 100 by 40 child by their alignment, side by
  // side 20 apart: centred at (100, 80) in the first, at the bottom right
  // corner (200, 160) of the second, which starts at 320.
  aligned_box: {
    body: `கிடைவரிசை(இடைவெளி: 20)(
                பெட்டி(சீரமைப்பு: மையம்)(அகலம்: 300 உயரம்: 200 பெட்டி_பாணி(பெட்டிபின்னணி: "${YELLOW}")
                    ${box(100, 40, RED)}
                )
                பெட்டி(சீரமைப்பு: கீழ்_வலது)(அகலம்: 300 உயரம்: 200 பெட்டி_பாணி(பெட்டிபின்னணி: "${GREEN}")
                    ${box(100, 40, BLUE)}
                )
            )`,
    async check(page) {
      const image = await shot(page);
      return [
        expectExtent(image, 100, RED, [100, 199], 'centred child'),
        expectExtent(image, 180, BLUE, [520, 619], 'bottom-right child'),
        ...pixels(image, [[150, 78, YELLOW], [150, 82, RED], [150, 118, RED], [150, 122, YELLOW],
          [570, 158, GREEN], [570, 162, BLUE], [570, 198, BLUE], [570, 202, BACKGROUND], [310, 100, BACKGROUND]]),
      ];
    },
  },

  // The page's own column scrolls whatever its keys say: three children 300
  // high are 900 of content on a page 720 high; the wheel moves them up, by
  // at most the 180 that do not fit.
  root_column: {
    root: true,
    body: `நெடுவரிசை(உருளும்பட்டை: பொய்)(
            ${box(300, 300, RED)}
            ${box(300, 300, GREEN)}
            ${box(300, 300, BLUE)}
        )`,
    async check(page) {
      let image = await shot(page);
      const failures = pixels(image, [[150, 250, RED], [150, 350, GREEN], [150, 650, BLUE]]);
      await page.mouse.move(150, 300);
      await page.mouse.wheel({ deltaY: 100 });
      await nextFrames(page);
      image = await shot(page);
      failures.push(...pixels(image, [[150, 150, RED], [150, 250, GREEN], [150, 550, BLUE]]));
      await page.mouse.wheel({ deltaY: 5000 });
      await nextFrames(page);
      image = await shot(page);
      // Never past the end: the last child's bottom edge stays on the page's.
      failures.push(...pixels(image, [[150, 118, RED], [150, 122, GREEN], [150, 418, GREEN], [150, 422, BLUE],
        [150, 718, BLUE]]));
      return failures;
    },
  },

  // A button inside a pressable box: a click on the button runs its handler
  // only, a click on the box around it the box's only, each exactly once (the
  // handlers flip named states). A press that starts off both and is let go
  // on the button runs nothing.
  nested_press: {
    body: `பெட்டி(அகலம்: 400 உயரம்: 200 அழுத்தினால்: நிலை_மாற்று("outer", 0)
                பெட்டி_பாணி(பெட்டிபின்னணி: "${YELLOW}")
                பொத்தான்("Inner" அழுத்தினால்: நிலை_மாற்று("inner", 0))
            )`,
    async check(page) {
      const states = async () => [await namedState(page, 'inner'), await namedState(page, 'outer')].join(',');
      const failures = [];
      const expect = async (wanted, what) => {
        await nextFrames(page);
        const seen = await states();
        if (seen !== wanted) failures.push(`${what}: inner,outer = ${seen}, expected ${wanted}`);
      };
      await page.mouse.click(50, 20);
      await expect('1,0', 'click on the button');
      await page.mouse.click(300, 150);
      await expect('1,1', 'click on the box beside the button');
      await page.mouse.move(700, 500);
      await page.mouse.down();
      await nextFrames(page);
      await page.mouse.move(50, 20);
      await nextFrames(page);
      await page.mouse.up();
      await expect('1,1', 'press begun off both and let go on the button');
      await page.mouse.move(50, 20);
      await page.mouse.down();
      await nextFrames(page);
      await page.mouse.move(700, 500);
      await nextFrames(page);
      await page.mouse.up();
      await expect('1,1', 'press begun on the button and let go off it');
      return failures;
    },
  },

  // A percentage is taken once, of the width the parent gives: a 50% box in a
  // column 600 wide is 300 wide, and so is a 50% text field; a 50% box in a
  // row 800 wide takes 400 of it, and the next child follows it.
  percent_widths: {
    body: `நெடுவரிசை(இடைவெளி: 10)(
                பெட்டி(அகலம்: 600 உயரம்: 110
                    நெடுவரிசை(இடைவெளி: 10)(
                        பெட்டி(அகலம்: 50% உயரம்: 40 பெட்டி_பாணி(பெட்டிபின்னணி: "${RED}"))
                        உரைபெட்டி(அகலம்: 50% பெயர்: "half" பின்னணி: "${GREEN}" கரை_அளவு: 0)
                    )
                )
                பெட்டி(அகலம்: 800 உயரம்: 50
                    கிடைவரிசை(இடைவெளி: 0)(
                        பெட்டி(அகலம்: 50% உயரம்: 50 பெட்டி_பாணி(பெட்டிபின்னணி: "${YELLOW}"))
                        ${box(100, 50, BLUE)}
                    )
                )
            )`,
    async check(page) {
      const image = await shot(page);
      const field = await inputOf(page, 'half');
      return [
        expectExtent(image, 20, RED, [0, 299], '50% box in a column 600 wide'),
        expectExtent(image, 72, GREEN, [0, 299], '50% text field in a column 600 wide'),
        field && field.width === 300 ? null : `the 50% field's input: ${JSON.stringify(field)}`,
        expectExtent(image, 140, YELLOW, [0, 399], '50% box in a row 800 wide'),
        expectExtent(image, 140, BLUE, [400, 499], 'the child after it'),
      ];
    },
  },

  // The page's own column holds an inner column marked scrollable, 1300 of
  // content on a page 720 high: the inner column has no room to move (it is as
  // tall as its children), so the wheel over it scrolls the page, by at most
  // the 580 that do not fit.
  nested_page_scroll: {
    root: true,
    body: `நெடுவரிசை(இடைவெளி: 0)(
            ${box(300, 400, RED)}
            நெடுவரிசை(உருளும்பட்டை: மெய்)(
                ${box(300, 200, GREEN)}
                ${box(300, 200, YELLOW)}
            )
            ${box(300, 500, BLUE)}
        )`,
    async check(page) {
      let image = await shot(page);
      const failures = pixels(image, [[150, 390, RED], [150, 410, GREEN], [150, 610, YELLOW]]);
      await page.mouse.move(150, 500);
      await page.mouse.wheel({ deltaY: 300 });
      await nextFrames(page);
      image = await shot(page);
      failures.push(...pixels(image, [[150, 90, RED], [150, 110, GREEN], [150, 310, YELLOW], [150, 510, BLUE]]));
      await page.mouse.wheel({ deltaY: 5000 });
      await nextFrames(page);
      image = await shot(page);
      failures.push(...pixels(image, [[150, 10, GREEN], [150, 30, YELLOW], [150, 230, BLUE], [150, 718, BLUE]]));
      return failures;
    },
  },

  // A scroll view 200 high over 450 of content, above a blue box: the content
  // is clipped to the view, and the wheel over the view moves it (by at most
  // the 250 that do not fit) while the box below stays.
  scroll_view: {
    body: `நெடுவரிசை(இடைவெளி: 0)(
                உருளும்பட்டை(உயரம்: 200)(
                    நெடுவரிசை(இடைவெளி: 0)(
                        ${box(300, 150, RED)}
                        ${box(300, 150, GREEN)}
                        ${box(300, 150, YELLOW)}
                    )
                )
                ${box(300, 100, BLUE)}
            )`,
    async check(page) {
      let image = await shot(page);
      const failures = pixels(image, [[150, 140, RED], [150, 190, GREEN], [150, 205, BLUE], [150, 290, BLUE]]);
      await page.mouse.move(150, 100);
      await page.mouse.wheel({ deltaY: 100 });
      await nextFrames(page);
      image = await shot(page);
      failures.push(...pixels(image, [[150, 40, RED], [150, 60, GREEN], [150, 198, GREEN], [150, 205, BLUE]]));
      await page.mouse.wheel({ deltaY: 1000 });
      await nextFrames(page);
      image = await shot(page);
      failures.push(...pixels(image, [[150, 40, GREEN], [150, 60, YELLOW], [150, 198, YELLOW], [150, 205, BLUE]]));
      return failures;
    },
  },

  // Five text fields in a list 120 high, each in a slot of 48 (its measured
  // height) and 8 apart: the third is cut at the list's bottom edge (for the
  // pointer too), the last two are hidden; after the wheel over a field moves
  // the list by 100 the first is hidden and the third stands whole at 12 and
  // takes typing.
  fields_in_list: {
    body: `நெடுவரிசை(இடைவெளி: 0)(
                பட்டியல்_காட்சி(உயரம்: 120)(
                    ${[1, 2, 3, 4, 5].map((n) => `உரைபெட்டி(பெயர்: "f${n}")`).join(' ')}
                )
                ${box(400, 100, BLUE)}
            )`,
    async check(page) {
      const failures = [];
      // Chromium may shorten an inset's repeated sides, so a clip is matched
      // by its pattern.
      const expectInput = async (key, wanted, what) => {
        const seen = await inputOf(page, key);
        for (const [field, value] of Object.entries(wanted))
          if (!seen || (value instanceof RegExp ? !value.test(seen[field]) : seen[field] !== value))
            failures.push(`${what}: ${key} is ${JSON.stringify(seen)}`);
      };
      await expectInput('f1', { display: 'block', top: 0, clip: '' }, 'first field');
      await expectInput('f3', { display: 'block', top: 112, clip: /^inset\(0px 0px 36px( 0px)?\)$/ },
        'field cut by the list');
      for (const key of ['f4', 'f5']) {
        const hidden = await inputOf(page, key);
        if (hidden && hidden.display !== 'none') failures.push(`field below the list shows: ${JSON.stringify(hidden)}`);
      }
      await page.mouse.click(50, 140);
      if (await focusedId(page)) failures.push(`a click below the list focused ${await focusedId(page)}`);
      await page.mouse.move(50, 60);
      await page.mouse.wheel({ deltaY: 100 });
      await nextFrames(page);
      await expectInput('f1', { display: 'none' }, 'field scrolled out');
      await expectInput('f3', { display: 'block', top: 12, clip: '' }, 'field scrolled into the list');
      await page.mouse.click(50, 20);
      await page.keyboard.type('abc');
      const typed = await page.evaluate(() =>
        Module.ccall('zelvo_ui_get_named_str', 'string', ['string', 'string'], ['f3', '']));
      if (typed !== 'abc') failures.push(`typing into the third field gave "${typed}"`);
      return failures;
    },
  },

  // A text field under an open dialog's panel: its input is hidden while the
  // dialog shows, so a click on the panel does not reach it; closed, the
  // field shows and takes the click again.
  field_under_dialog: {
    body: `உள்_இவெ(இடது: 500 மேல்: 300 உரைபெட்டி(பெயர்: "behind"))
            எச்சரிக்கை(காட்சி_பெயர்: "dlg")`,
    async check(page) {
      const setDialog = (value) => page.evaluate((v) =>
        Module.ccall('zelvo_ui_set_named_state', null, ['string', 'number'], ['dlg', v]), value);
      const failures = [];
      await setDialog(1);
      await nextFrames(page);
      let input = await inputOf(page, 'behind');
      if (!input || input.display !== 'none') failures.push(`under the open dialog: ${JSON.stringify(input)}`);
      await page.mouse.click(520, 320);
      if (await focusedId(page)) failures.push(`a click on the panel focused ${await focusedId(page)}`);
      await setDialog(0);
      await nextFrames(page);
      input = await inputOf(page, 'behind');
      if (!input || input.display !== 'block') failures.push(`with the dialog closed: ${JSON.stringify(input)}`);
      await page.mouse.click(520, 320);
      if (await focusedId(page) !== 'zelvo_input_behind') failures.push('the field took no click once the dialog closed');
      return failures;
    },
  },

  // A dialog opened from inside a list's scroll region draws its backdrop
  // and panel over the whole page, not clipped to the region.
  dialog_in_region: {
    body: `நெடுவரிசை(இடைவெளி: 0)(
                பட்டியல்_காட்சி(உயரம்: 100
                    ${box(400, 40, RED)}
                    எச்சரிக்கை(காட்சி_பெயர்: "dlg")
                )
            )`,
    async check(page) {
      await page.evaluate(() => Module.ccall('zelvo_ui_set_named_state', null, ['string', 'number'], ['dlg', 1]));
      await nextFrames(page);
      const image = await shot(page);
      const failures = pixels(image, [[640, 360, '#FFFFFF']]).map((f) => f && `dialog panel: ${f}`);
      if (!colourAt(image, [100, 650], BACKGROUND)) failures.push('no backdrop below the list');
      return failures;
    },
  },

  // Every form a shown text can take, worked out in each frame from what the
  // logic section leaves: a join with a variable or a number, state, a
  // call's result, a field, and a variable the logic section built up.
  live_text_forms: {
    body: `நெடுவரிசை(இடைவெளி: 4)(
                உரை("அ" கூட்டு x)
                உரை(5 கூட்டு "ப")
                உரை("எண் " கூட்டு எண்)
                உரை("நிலை " கூட்டு நிலை_பெறு("c", 3))
                உரை(பெயர்() கூட்டு "!")
                உரை(ப.பெயர்)
                உரை("ப " கூட்டு ப.x)
                உரை(நீண்ட)
            )`,
    logic: `கட்டமைப்பு புள்ளி:
            x = 0
            பெயர் = ""
        செயல் பெயர்():
            திரும்பு "செயல்"
        x = "ஆ"
        எண் = 7
        ப = புள்ளி()
        ப.x = 9
        ப.பெயர் = "புலம்"
        நீண்ட = "ab"
        ஒவ்வொன்றாக i இல் வரம்பு(2):
            நீண்ட = நீண்ட கூட்டு நீண்ட`,
    async check(page) {
      const drawn = await page.evaluate(() => [...window.zelvoDrawn]);
      const wanted = ['அஆ', '5ப', 'எண் 7', 'நிலை 3', 'செயல்!', 'புலம்', 'ப 9', 'abababab'];
      return wanted.filter((text) => !drawn.includes(text)).map((text) => `"${text}" not drawn (drawn: ${drawn})`);
    },
  },

  // Live texts in a list, a wrap, a padding inside a column and a grid's
  // cell take the room their value's lines need: the box after each text
  // starts below its last line (the estimate of one line would put text ink
  // over it), and the wrap's box follows its short text closely.
  live_text_in_containers: {
    body: `நெடுவரிசை(இடைவெளி: 0)(
                பட்டியல்_காட்சி(உயரம்: 200 அகலம்: 300
                    உரை(நீண்ட)
                    ${box(200, 20, RED)}
                )
                மடிப்பு(
                    உரை("ab" கூட்டு x)
                    ${box(50, 20, GREEN)}
                )
                பெட்டி(அகலம்: 300 உயரம்: 200
                    நெடுவரிசை(இடைவெளி: 0)(
                        உள்_இவெ(10 உரை(நீண்ட))
                        ${box(200, 20, BLUE)}
                    )
                )
                கட்டம்_காட்சி(அகலம்: 400 நெடுவரிசைகள்: 2
                    உரை(நீண்ட)
                    உரை("x")
                    ${box(50, 20, YELLOW)}
                )
            )`,
    logic: `x = "c"
        நீண்ட = "a long message from the logic section a long message from the logic section"`,
    async check(page) {
      const image = await shot(page);
      const failures = [];
      const topOf = (colour, x) => {
        for (let y = 0; y < 720; y++) if (!colourAt(image, [x, y], colour)) return y;
        return null;
      };
      let above = 0;
      for (const [colour, x, lines] of [[RED, 20, 2], [BLUE, 20, 3], [YELLOW, 20, 4]]) {
        const top = topOf(colour, x);
        if (top === null) {
          failures.push(`no ${colour} box`);
          continue;
        }
        if (countIn(image, [0, top, 50, 20], '#FFFFFF', 60) > 0) failures.push(`text drawn over the ${colour} box`);
        const ink = countIn(image, [0, above, 190, top - above], '#FFFFFF', 60);
        if (top - above < lines * 20 || ink === 0) failures.push(`${colour} box at ${top}, ${lines} lines of text above`);
        above = top + 20;
      }
      const green = extentAlong(image, topOf(GREEN, 60) ?? 0, GREEN);
      if (!green || green[0] > 45) failures.push(`the wrap's box after a short text spans ${green}`);
      return failures;
    },
  },

  // Texts shown from named state are measured from their value in each
  // frame: in a row the blue box follows the text's own width (not an
  // estimate of ten characters); in a column 400 wide a long value wraps
  // into lines and pushes the red box down below its last line.
  live_text: {
    body: `நெடுவரிசை(இடைவெளி: 0)(
                கிடைவரிசை(இடைவெளி: 10)(
                    உரை(நிலை_பெறு_சரம்("word", "ab"))
                    ${box(100, 20, BLUE)}
                )
                பெட்டி(அகலம்: 400 உயரம்: 400
                    நெடுவரிசை(இடைவெளி: 0)(
                        உரை(நிலை_பெறு_சரம்("msg", "short"))
                        ${box(300, 40, RED)}
                    )
                )
            )`,
    async check(page) {
      let image = await shot(page);
      const blue = extentAlong(image, 10, BLUE);
      const failures = [blue && blue[0] > 15 && blue[0] < 40 ? null : `box after a two-letter text spans ${blue}`];
      failures.push(...pixels(image, [[150, 30, BACKGROUND], [150, 50, RED]]));
      const long = 'a long message from the logic section '.repeat(4).trim();
      await page.evaluate((text) =>
        Module.ccall('zelvo_ui_set_named_str', null, ['string', 'string'], ['msg', text]), long);
      await nextFrames(page);
      image = await shot(page);
      let top = null;
      for (let y = 22; y < 400 && top === null; y++) if (!colourAt(image, [150, y], RED)) top = y;
      // Three to five lines of 22 at this width, below the row (22.4 high),
      // and no text ink over the box.
      if (!(top >= 86 && top <= 134)) failures.push(`red box at ${top} under the wrapped text`);
      else if (countIn(image, [0, top, 300, 40], '#FFFFFF', 60) > 0) failures.push('text drawn over the red box');
      if (countIn(image, [401, 22, 200, top ?? 100], '#FFFFFF', 60) > 0) failures.push('text wider than its column');
      return failures;
    },
  },
};

const [compiler, workDir] = process.argv.slice(2, 4).map((path) => resolve(path));
const scenario = SCENARIOS[process.argv[4]];
if (!scenario) throw new Error(`no scenario "${process.argv[4]}"`);
const page = scenario.root ? scenario.body : `அடுக்கி(
            ${scenario.body}
        )`;
reportAndExit(await checkProgramPage(compiler, workDir, webProgram(BACKGROUND, page, scenario.logic), scenario.check,
  { prepare: recordDrawnTexts }));
